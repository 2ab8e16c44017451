// A button that sends a game command when clicked, as if typed.
#pragma once

#include <string>

#include "display/tolvik_button.h"
#include "display/vexa_button_actions.h"

class vexa_command_button : public tolvik_button {
 public:
  static constexpr size_t kMaxCommand = 400;

  explicit vexa_command_button(vexa_button_actions& actions) : actions_(actions) {}

  // A null command clears it (cut to 400 characters); the tooltip is
  // cleared; enabled gives state 0, else 2. source: who chose the command.
  void setup(const char* label, const char* command, bool enabled,
             button_command_source source = button_command_source::server);
  // Empty label, no command, no tooltip, disabled.
  void reset();
  const std::string& command() const { return command_; }

 protected:
  void clicked() override;

 private:
  vexa_button_actions& actions_;
  std::string command_;
  button_command_source source_ = button_command_source::server;
};
