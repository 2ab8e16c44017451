/*
 * Turns a wx key press into vexa_key_event. Named keys get their vexa_key value and code 0.
 * Printable ASCII becomes character, with its code upper-cased. Anything else is other and keeps
 * the raw toolkit key code.
 */
#include "display/ui/vexa_wx_key_event.h"

#include <cwctype>

namespace {

vexa_key named_key(int code) {
  switch (code) {
    case WXK_RETURN: return vexa_key::enter;
    case WXK_NUMPAD_ENTER: return vexa_key::keypad_enter;
    case WXK_UP: return vexa_key::up;
    case WXK_DOWN: return vexa_key::down;
    case WXK_LEFT: return vexa_key::left;
    case WXK_RIGHT: return vexa_key::right;
    case WXK_HOME: return vexa_key::home;
    case WXK_END: return vexa_key::end;
    case WXK_PAGEUP: return vexa_key::page_up;
    case WXK_PAGEDOWN: return vexa_key::page_down;
    case WXK_BACK: return vexa_key::backspace;
    case WXK_ESCAPE: return vexa_key::escape;
    case WXK_TAB: return vexa_key::tab;
    // Every modifier key pressed on its own maps to the single modifier value.
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT: return vexa_key::modifier;
    case WXK_NUMPAD_HOME: return vexa_key::keypad_home;
    case WXK_NUMPAD_UP: return vexa_key::keypad_up;
    case WXK_NUMPAD_PAGEUP: return vexa_key::keypad_page_up;
    case WXK_NUMPAD_LEFT: return vexa_key::keypad_left;
    case WXK_NUMPAD_RIGHT: return vexa_key::keypad_right;
    case WXK_NUMPAD_END: return vexa_key::keypad_end;
    case WXK_NUMPAD_DOWN: return vexa_key::keypad_down;
    case WXK_NUMPAD_PAGEDOWN: return vexa_key::keypad_page_down;
    // The keypad centre key and Clear give the same value.
    case WXK_NUMPAD_BEGIN:
    case WXK_CLEAR: return vexa_key::keypad_clear;
    case WXK_NUMPAD_ADD: return vexa_key::keypad_add;
    case WXK_NUMPAD_SUBTRACT: return vexa_key::keypad_subtract;
    default: break;
  }
  // Function keys map by their offset from F1: for example, F5 gives f1 + 4.
  if (code >= WXK_F1 && code <= WXK_F12) {
    return static_cast<vexa_key>(static_cast<int>(vexa_key::f1) + code - WXK_F1);
  }
  return vexa_key::other;
}

}  // namespace

vexa_key_event key_event_from(const wxKeyEvent& event) {
  vexa_key_event key;
  // Control only: on GTK Alt often sets the Meta flag too, and Alt+C must
  // never send a break.
  key.control = event.RawControlDown();
  key.alt = event.AltDown();
  key.shift = event.ShiftDown();
  const int code = event.GetKeyCode();
  key.key = named_key(code);
  key.code = code;
  // WXK_SPACE is 32 and WXK_DELETE is 127, so this range covers printable ASCII 32..126. For
  // example, code 'q' becomes character with code 'Q'.
  if (key.key == vexa_key::other && code >= WXK_SPACE && code < WXK_DELETE) {
    key.key = vexa_key::character;
    key.code = static_cast<int>(std::towupper(static_cast<wint_t>(code)));
  } else if (key.key != vexa_key::other) {
    // A named key carries no code: the vexa_key value identifies it.
    key.code = 0;
  }
  return key;
}

