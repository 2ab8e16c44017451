// A key press as the input line's key handling sees it, free of the toolkit:
// the keys it treats specially by name, printable characters by their
// character, anything else by the toolkit's own code.
#pragma once

enum class vexa_key {
  other,      // code: the toolkit's key code
  character,  // code: the character (letters upper case)
  enter,
  keypad_enter,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  backspace,
  escape,
  tab,
  modifier,  // Shift, Control, Alt or a system key pressed on its own
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  // The numeric keypad with Num Lock off; clear is its 5 (Clear or Begin).
  keypad_home,
  keypad_up,
  keypad_page_up,
  keypad_left,
  keypad_right,
  keypad_end,
  keypad_down,
  keypad_page_down,
  keypad_clear,
  keypad_add,
  keypad_subtract,
};

struct vexa_key_event {
  vexa_key key = vexa_key::other;
  int code = 0;
  // Control only: Alt or Meta never count as Control.
  bool control = false;
  bool alt = false;
  bool shift = false;

  bool same_key(const vexa_key_event& other) const { return key == other.key && code == other.code; }
  bool is_character(int c) const { return key == vexa_key::character && code == c; }
  // 1-12 for F1-F12, else 0.
  int function_key_number() const {
    const int n = static_cast<int>(key) - static_cast<int>(vexa_key::f1) + 1;
    return n >= 1 && n <= 12 ? n : 0;
  }
};
