// The client's two shared fonts: the text font (text panes and the input
// line) and the UI font (buttons, gauges, status bar, labels). Each is made
// on first use as 9 point, fixed pitch, normal style and weight, and keeps
// its glyph images in step with it. A change tells every pane: the text
// font through font_changed(), the UI font through ui_font_changed().
#pragma once

#include <wx/font.h>

#include <memory>

#include "automap/vexa_font.h"

class vexa_string_buffer_base;

class vexa_shared_font {
 public:
  static constexpr int kDefaultPointSize = 9;

  explicit vexa_shared_font(void (*broadcast)()) : broadcast_(broadcast) {}
  vexa_shared_font(const vexa_shared_font&) = delete;
  vexa_shared_font& operator=(const vexa_shared_font&) = delete;

  const wxFont& font();
  const vexa_font& glyphs();
  // "compact_mode": text lines one pixel closer.
  bool compact() const { return compact_; }
  void set_compact(bool compact);

  // The toolkit's description of the font (and its point size) becomes the
  // font; a description it cannot parse only changes the size. A size
  // below 1 keeps the current size.
  void set(const char* description, int point_size);
  void set_point_size(int point_size);

  void describe(vexa_string_buffer_base& description, int* point_size);
  int point_size() { return font().GetPointSize(); }

 private:
  void changed();

  void (*broadcast_)();
  wxFont font_;
  std::unique_ptr<vexa_font> glyphs_;
  bool compact_ = false;
};

vexa_shared_font& shared_text_font();
vexa_shared_font& shared_ui_font();
