// What the input line's key handling needs of an edit control. Positions
// count characters of text(), a line break being one.
#pragma once

#include <string>

class vexa_line_editor {
 public:
  virtual ~vexa_line_editor() = default;

  virtual std::wstring text() const = 0;
  virtual long caret() const = 0;
  // Also drops any selection.
  virtual void set_caret(long position) = 0;

  virtual bool has_selection() const = 0;
  // from == to when nothing is selected.
  virtual void selection(long& from, long& to) const = 0;
  virtual void select_all() = 0;
  virtual void remove_selection_keep_caret() = 0;
  // Replaces the selection, or inserts at the caret when there is none.
  virtual void replace_selection(const std::wstring& text) = 0;

  // Puts the caret at the end.
  virtual void set_text(const std::wstring& text) = 0;
  virtual void clear() = 0;

  // Hidden text is drawn in the background colour (password entry).
  virtual void apply_colors(bool hidden) = 0;
};
