/*
 * Wraps a toolkit text control as the line editor that the key handling works on. Key down, key
 * up, the vertical wheel and paste are offered to the attached keys object first, and the
 * control's own behaviour runs only when there is none or it declines. The editing methods map
 * caret, selection and text onto the control's calls. apply_colors remembers the hidden state, so
 * a font change repaints in the same mode.
 */
#include "display/ui/vexa_command_line_input.h"

#include <wx/event.h>

#include "display/ui/vexa_accessible.h"
#include "display/ui/vexa_wx_key_event.h"

namespace {

const wxColour kTextColour(255, 255, 255);

}  // namespace

vexa_command_line_input::vexa_command_line_input(wxWindow* parent, wxWindowID id, const wxString& name)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(1, 1),
                 wxTE_MULTILINE | wxTE_RICH2 | wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_NOHIDESEL,
                 wxDefaultValidator, name) {
  // Starts visible, which also gives the control the plain text role for screen readers.
  apply_colors(false);
  Bind(wxEVT_KEY_DOWN, &vexa_command_line_input::on_key_down, this);
  Bind(wxEVT_KEY_UP, &vexa_command_line_input::on_key_up, this);
  Bind(wxEVT_MOUSEWHEEL, &vexa_command_line_input::on_mouse_wheel, this);
  Bind(wxEVT_TEXT_PASTE, &vexa_command_line_input::on_paste, this);
}

void vexa_command_line_input::set_font(const wxFont& font) {
  SetFont(font);
  // The stored hidden flag is reused, so a font change keeps a hidden line hidden.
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
  // Existing text is restyled too, since the default style only covers text added afterwards.
  if (GetLastPosition() > 0) SetStyle(0, GetLastPosition(), style);
  Refresh();
}

std::wstring vexa_command_line_input::text() const { return GetValue().ToStdWstring(); }

long vexa_command_line_input::caret() const { return GetInsertionPoint(); }

void vexa_command_line_input::set_caret(long position) {
  // The selection is collapsed first, so no range stays selected around the new caret.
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
  // With a range selected, the range is replaced; otherwise the text is inserted at the caret.
  if (from != to) {
    Replace(from, to, wxString(text));
  } else {
    WriteText(wxString(text));
  }
}

void vexa_command_line_input::set_text(const std::wstring& text) {
  // ChangeValue sends no text event, so setting the line does not look like typing.
  ChangeValue(wxString(text));
  SetInsertionPointEnd();
}

void vexa_command_line_input::clear() { ChangeValue(wxEmptyString); }

void vexa_command_line_input::on_key_down(wxKeyEvent& event) {
  // The control handles the key itself only when there is no keys object or key_down returns
  // false.
  if (!keys_ || !keys_->key_down(key_event_from(event))) event.Skip();
}

void vexa_command_line_input::on_key_up(wxKeyEvent& event) {
  if (keys_) keys_->key_up(key_event_from(event));
  // Key up always reaches the control, after the keys object has seen it.
  event.Skip();
}

void vexa_command_line_input::on_mouse_wheel(wxMouseEvent& event) {
  // Horizontal wheel movement, and vertical movement that mouse_wheel declines, fall through to
  // the control's own scrolling.
  if (!keys_ || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL ||
      !keys_->mouse_wheel(event.GetWheelRotation(), event.GetWheelDelta())) {
    event.Skip();
  }
}

// The event is never skipped, so even with no keys object the control pastes nothing.
void vexa_command_line_input::on_paste(wxClipboardTextEvent&) {
  // Never the toolkit's own paste: the text comes through the client's
  // clipboard access.
  if (keys_) keys_->paste_event();
}
