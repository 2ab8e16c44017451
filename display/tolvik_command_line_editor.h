// The client's keyboard on the input line: Control hot keys, scrolling the
// main text, function-key commands, keypad walking and the reading keys of
// a player who listens. Entered lines and walking go to process_command.
#pragma once

#include "display/tolvik_command_line_actions.h"
#include "display/vexa_command_line_keys.h"

class tolvik_command_line_editor : public vexa_command_line_keys {
 public:
  static constexpr int kHistorySize = 100;

  // Starts in the "disconnected" history, which offers "connect".
  tolvik_command_line_editor(vexa_line_editor& editor, tolvik_command_line_actions& actions);

 protected:
  void line_entered(const char* text) override;
  int handle_key(const vexa_key_event& key) override;
  int alt_key(const vexa_key_event& key) override;
  int walk_key(int direction, int repeat) override;
  int wheel_scroll(int notches) override;

 private:
  int control_key(const vexa_key_event& key);
  int digit_key(int digit, bool shift);
  void copy_or_break();
  void send_break(const char* byte);
  void escape();
  int function_key(const vexa_key_event& key);
  void unlock_if_locked();

  tolvik_command_line_actions& actions_;
};
