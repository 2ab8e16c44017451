// The input line's edit control: a multi-line toolkit text entry that hands
// its keys, wheel and paste to the key handling and does only what that
// leaves to it.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/textctrl.h>

#include "display/vexa_command_line_keys.h"
#include "display/vexa_line_editor.h"

class vexa_command_line_input : public wxTextCtrl, public vexa_line_editor {
 public:
  vexa_command_line_input(wxWindow* parent, wxWindowID id, const wxString& name);
  vexa_command_line_input(const vexa_command_line_input&) = delete;
  vexa_command_line_input& operator=(const vexa_command_line_input&) = delete;

  // Null: the control behaves as a plain text entry.
  void set_keys(vexa_command_line_keys* keys) { keys_ = keys; }
  // Applies the font and the colours again.
  void set_font(const wxFont& font);

  std::wstring text() const override;
  long caret() const override;
  void set_caret(long position) override;
  bool has_selection() const override;
  void selection(long& from, long& to) const override;
  void select_all() override;
  void remove_selection_keep_caret() override;
  void replace_selection(const std::wstring& text) override;
  void set_text(const std::wstring& text) override;
  void clear() override;
  void apply_colors(bool hidden) override;

 private:
  void on_key_down(wxKeyEvent& event);
  void on_key_up(wxKeyEvent& event);
  void on_mouse_wheel(wxMouseEvent& event);
  void on_paste(wxClipboardTextEvent& event);

  vexa_command_line_keys* keys_ = nullptr;
  bool hidden_ = false;
};
