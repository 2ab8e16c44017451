// What a click on one of the main window's buttons does: the command goes
// through process_command as the server's text when the server chose it (no
// "//" command runs, and no quit while disconnected), else as the player's;
// then the keyboard focus returns to the input line and the main text shows
// its newest line.
#pragma once

#include "display/vexa_button_actions.h"

class vexa_mw;

class vexa_mw_button_actions : public vexa_button_actions {
 public:
  explicit vexa_mw_button_actions(vexa_mw& window) : window_(window) {}

  void process_command(const char* command, bool echo, button_command_source source) override;
  bool logged_in() const override;
  void return_focus() override;
  void popup_opened(const char* name, const char* title) override;

 private:
  vexa_mw& window_;
};
