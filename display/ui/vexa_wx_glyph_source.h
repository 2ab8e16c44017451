// Glyph images of a toolkit font: each character measured and drawn alone,
// white on black, into a bitmap of exactly its text extent.
#pragma once

#include <wx/font.h>

#include "automap/vexa_glyph_source.h"

class vexa_wx_glyph_source : public vexa_glyph_source {
 public:
  explicit vexa_wx_glyph_source(const wxFont& font) : font_(font) {}

  void measure(char c, int& width, int& height) const override;
  void draw(char c, vexa_bitmap& glyph) const override;

 private:
  wxFont font_;
};
