// A button that sends a game command when clicked, as if typed.
#pragma once

#include <string>

#include "display/tolvik_button.h"

class vexa_button_actions;

class vexa_command_button : public tolvik_button {
 public:
  static constexpr size_t kMaxCommand = 400;

  explicit vexa_command_button(vexa_button_actions& actions) : actions_(actions) {}

  // A null command clears it (cut to 400 characters); the tooltip is
  // cleared; enabled gives state 0, else 2.
  void setup(const char* label, const char* command, bool enabled);
  // Empty label, no command, no tooltip, disabled.
  void reset();
  const std::string& command() const { return command_; }

 protected:
  void clicked() override;

 private:
  vexa_button_actions& actions_;
  std::string command_;
};
