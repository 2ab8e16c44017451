/*
 * For each code 32-126, measures the character, makes a black bitmap of that size and has the
 * source draw into it; a zero-width bitmap leaves that code's glyph null.
 */
#include "automap/vexa_font.h"

#include "automap/vexa_glyph_source.h"

vexa_font::vexa_font(const vexa_glyph_source& source) {
  for (int code = 32; code <= 126; ++code) {
    const char c = static_cast<char>(code);
    int width = 0;
    int height = 0;
    source.measure(c, width, height);
    auto glyph = std::make_unique<vexa_bitmap>(width, height);
    if (glyph->width() == 0) continue;  // no extent, or too large to hold
    glyph->Clear(vexa_color{0, 0, 0});
    source.draw(c, *glyph);
    glyphs_[code] = std::move(glyph);
  }
}
