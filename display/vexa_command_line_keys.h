// The input line's keyboard, history, hidden entry and paste, apart from the
// toolkit: the edit control forwards its key, wheel and paste events here and
// does whatever is left unconsumed itself. The hooks are what a client adds.
#pragma once

#include <functional>
#include <string>

#include "display/vexa_command_history.h"
#include "display/vexa_key_event.h"
#include "display/vexa_line_editor.h"

class vexa_command_line_keys {
 public:
  // 1 and the text when the clipboard holds text, else 0.
  using clipboard_reader = std::function<int(std::wstring& out)>;

  static constexpr int kMaxLineBytes = 100000;
  // Lines this long or longer are sent but not remembered.
  static constexpr int kMaxHistoryLineBytes = 10000;

  vexa_command_line_keys(vexa_line_editor& editor, int history_size, clipboard_reader read_clipboard);
  virtual ~vexa_command_line_keys() = default;
  vexa_command_line_keys(const vexa_command_line_keys&) = delete;
  vexa_command_line_keys& operator=(const vexa_command_line_keys&) = delete;

  // 1 when the key was consumed; 0 leaves it to the control.
  int key_down(const vexa_key_event& key);
  void key_up(const vexa_key_event& key);
  // rotation and delta as the toolkit gives them; 1 when consumed.
  int mouse_wheel(int rotation, int delta);
  // The toolkit's paste event; its own paste is never used.
  void paste_event();
  void manual_clipboard_paste();

  void enter_line();
  void history_up();
  void history_down();
  void use_history(const char* name) { history_.use_history(name); }
  vexa_command_history& history() { return history_; }

  void set_hidden_input();
  void clear_hidden_input();
  int hidden_input() const { return hidden_input_; }
  void set_pushthrough(int on) { pushthrough_ = on; }
  void set_keypad_walking(int on) { keypad_walking_ = on; }
  int pushthrough() const { return pushthrough_; }
  int keypad_walking() const { return keypad_walking_; }

 protected:
  // The hooks; the base handles nothing.
  virtual void line_entered(const char* text);
  virtual int handle_key(const vexa_key_event& key);
  // Alt with a key (Control not held), before any editing: 1 when used.
  virtual int alt_key(const vexa_key_event& key);
  // direction: 1-8 the keypad's compass keys from 7 (northwest) to 3
  // (southeast) in reading order, 9 its 5, 10 its minus, 11 its plus.
  virtual int walk_key(int direction, int repeat);
  // notches < 0 towards the older text.
  virtual int wheel_scroll(int notches);

  vexa_line_editor& editor() { return editor_; }

 private:
  int pushthrough_key(const vexa_key_event& key);
  int navigation_guard(const vexa_key_event& key) const;
  bool whole_text_selected() const;

  vexa_line_editor& editor_;
  vexa_command_history history_;
  clipboard_reader read_clipboard_;
  int hidden_input_ = 0;
  int pushthrough_ = 0;
  int keypad_walking_ = 0;
  int key_is_down_ = 0;
  int last_key_ctrl_ = 0;
  vexa_key_event last_key_;
  int wheel_accumulator_ = 0;
};
