// A font as the bitmap primitives use it: one glyph image per character code
// 32-126, each exactly the size of the character's text extent, white on
// black, its green byte the coverage. A glyph's size is the character's
// extent, so the glyphs are the font's metrics too.
#pragma once

#include <memory>

#include "automap/vexa_bitmap.h"

class vexa_glyph_source;

class vexa_font {
 public:
  explicit vexa_font(const vexa_glyph_source& source);

  // Looked up by the code masked to 7 bits; null for a missing glyph.
  const vexa_bitmap* glyph(char c) const { return glyphs_[static_cast<unsigned char>(c) & 0x7f].get(); }

 private:
  static constexpr int kGlyphs = 128;

  std::unique_ptr<vexa_bitmap> glyphs_[kGlyphs];
};
