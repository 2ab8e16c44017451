#include "display/ui/vexa_command_line_input.h"

#include <wx/event.h>

#include <cwctype>

#include "display/ui/vexa_accessible.h"

namespace {

const wxColour kTextColour(255, 255, 255);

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
    case WXK_NUMPAD_BEGIN:
    case WXK_CLEAR: return vexa_key::keypad_clear;
    case WXK_NUMPAD_ADD: return vexa_key::keypad_add;
    case WXK_NUMPAD_SUBTRACT: return vexa_key::keypad_subtract;
    default: break;
  }
  if (code >= WXK_F1 && code <= WXK_F12) {
    return static_cast<vexa_key>(static_cast<int>(vexa_key::f1) + code - WXK_F1);
  }
  return vexa_key::other;
}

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
  if (key.key == vexa_key::other && code >= WXK_SPACE && code < WXK_DELETE) {
    key.key = vexa_key::character;
    key.code = static_cast<int>(std::towupper(static_cast<wint_t>(code)));
  } else if (key.key != vexa_key::other) {
    key.code = 0;
  }
  return key;
}

}  // namespace

vexa_command_line_input::vexa_command_line_input(wxWindow* parent, wxWindowID id, const wxString& name)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(1, 1),
                 wxTE_MULTILINE | wxTE_RICH2 | wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_NOHIDESEL,
                 wxDefaultValidator, name) {
  apply_colors(false);
  Bind(wxEVT_KEY_DOWN, &vexa_command_line_input::on_key_down, this);
  Bind(wxEVT_KEY_UP, &vexa_command_line_input::on_key_up, this);
  Bind(wxEVT_MOUSEWHEEL, &vexa_command_line_input::on_mouse_wheel, this);
  Bind(wxEVT_TEXT_PASTE, &vexa_command_line_input::on_paste, this);
}

void vexa_command_line_input::set_font(const wxFont& font) {
  SetFont(font);
  apply_colors(hidden_);
}

// Hidden: drawn in the background's colour, and a password to screen readers.
void vexa_command_line_input::apply_colors(bool hidden) {
  hidden_ = hidden;
  set_accessible_password(*this, hidden);
  const wxColour& background = *wxBLACK;
  const wxColour& foreground = hidden ? background : kTextColour;
  SetBackgroundColour(background);
  SetForegroundColour(foreground);
  const wxTextAttr style(foreground, background, GetFont());
  SetDefaultStyle(style);
  if (GetLastPosition() > 0) SetStyle(0, GetLastPosition(), style);
  Refresh();
}

std::wstring vexa_command_line_input::text() const { return GetValue().ToStdWstring(); }

long vexa_command_line_input::caret() const { return GetInsertionPoint(); }

void vexa_command_line_input::set_caret(long position) {
  SetSelection(position, position);
  SetInsertionPoint(position);
}

bool vexa_command_line_input::has_selection() const {
  long from = 0;
  long to = 0;
  selection(from, to);
  return from != to;
}

void vexa_command_line_input::selection(long& from, long& to) const { GetSelection(&from, &to); }

void vexa_command_line_input::select_all() { SelectAll(); }

void vexa_command_line_input::remove_selection_keep_caret() { set_caret(GetInsertionPoint()); }

void vexa_command_line_input::replace_selection(const std::wstring& text) {
  long from = 0;
  long to = 0;
  selection(from, to);
  if (from != to) {
    Replace(from, to, wxString(text));
  } else {
    WriteText(wxString(text));
  }
}

void vexa_command_line_input::set_text(const std::wstring& text) {
  ChangeValue(wxString(text));
  SetInsertionPointEnd();
}

void vexa_command_line_input::clear() { ChangeValue(wxEmptyString); }

void vexa_command_line_input::on_key_down(wxKeyEvent& event) {
  if (!keys_ || !keys_->key_down(key_event_from(event))) event.Skip();
}

void vexa_command_line_input::on_key_up(wxKeyEvent& event) {
  if (keys_) keys_->key_up(key_event_from(event));
  event.Skip();
}

void vexa_command_line_input::on_mouse_wheel(wxMouseEvent& event) {
  if (!keys_ || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL ||
      !keys_->mouse_wheel(event.GetWheelRotation(), event.GetWheelDelta())) {
    event.Skip();
  }
}

void vexa_command_line_input::on_paste(wxClipboardTextEvent&) {
  // Never the toolkit's own paste: the text comes through the client's
  // clipboard access.
  if (keys_) keys_->paste_event();
}
