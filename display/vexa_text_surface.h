// What the ANSI decoder writes to: the scrollback text control, or a fake
// that records the calls.
#pragma once

#include "automap/vexa_color.h"

class vexa_text_surface {
 public:
  virtual ~vexa_text_surface() = default;
  // NUL-terminated single-byte text in the current text colour.
  virtual void append_text(const char* text) = 0;
  // The background belongs to the whole pane.
  virtual void set_colors(const vexa_color& text, const vexa_color& background) = 0;
  // The attribute and colour code behind the colour (the history keeps them).
  virtual void set_codes(int attr, int color_code) = 0;
  virtual void clear() = 0;
  // While frozen the surface keeps what it is given but shows none of it;
  // thawing shows it all, at the newest line.
  virtual void freeze() = 0;
  virtual void thaw() = 0;
  virtual int visible_rows() const = 0;  // at least 1
  // Scrolls to the newest line and leaves the scroll lock.
  virtual void show_newest_line() = 0;
};
