// Copies of one bitmap into another: plain, alpha-scaled, and glyphs whose
// green byte is their coverage. The overlap is found once; only it is touched.
#include <algorithm>
#include <climits>

#include "automap/vexa_bitmap.h"
#include "automap/vexa_font.h"
#include "core/vexa_log.h"

namespace {

// Weights two channel values by a coverage of 0-255 and divides by 256, so the ends fall one
// short: background 200 at coverage 0 gives 200 * 255 / 256 = 199.
uint8_t mixed(int background, int foreground, int coverage) {
  return static_cast<uint8_t>((background * (255 - coverage) + foreground * coverage) / 256);
}

}  // namespace

// Places the source with its corner at (x, y) and clips once: a negative x or y skips that many
// source columns or rows, and the count is the lesser of what the source and the destination have
// left. A source 10 wide at x = -3 on a 5-wide bitmap gives skip_x 3, to_x 0 and columns min(7, 5)
// = 5. The int64 values keep -INT_MIN from overflowing. Each source row is read from row() plus
// skip_x, which needs rows without gaps.
template <typename Blend>
void vexa_bitmap::blit(const vexa_bitmap& source, int x, int y, Blend blend) {
  const int64_t skip_x = x < 0 ? -int64_t{x} : 0;
  const int64_t skip_y = y < 0 ? -int64_t{y} : 0;
  const int64_t to_x = std::max(x, 0);
  const int64_t to_y = std::max(y, 0);
  const int64_t columns = std::min(source.width_ - skip_x, width_ - to_x);
  const int64_t rows = std::min(source.height_ - skip_y, height_ - to_y);
  if (columns <= 0 || rows <= 0) return;
  for (int64_t r = 0; r < rows; ++r) {
    const vexa_pixel* from = source.row(static_cast<int>(skip_y + r)) + skip_x;
    vexa_pixel* to = &at(to_x, to_y + r);
    for (int64_t c = 0; c < columns; ++c) blend(from[c], to[c]);
  }
}

// Both bitmaps must hold pixel data, or nothing is drawn.
void vexa_bitmap::DrawBitmapIgnoreAlpha(const vexa_bitmap* source, int x, int y) {
  if (!has_pixel_data("DrawBitmapIgnoreAlpha", "dest ")) return;
  if (!source || !source->has_pixel_data("DrawBitmapIgnoreAlpha", "src ")) return;
  // Onto itself, rows would be read after they were written.
  const vexa_bitmap copy = source == this ? *this : vexa_bitmap(0, 0);
  // All four bytes are copied, so the source's alpha replaces the destination's.
  blit(source == this ? copy : *source, x, y, [](const vexa_pixel& from, vexa_pixel& to) { to = from; });
}

// Replaces rather than blends: each colour byte becomes the source byte scaled by the source
// alpha, so red 200 with alpha 128 writes 100. The destination's alpha byte is left as it was.
void vexa_bitmap::DrawBitmapUseAlpha(const vexa_bitmap* source, int x, int y) {
  if (!has_pixel_data("DrawBitmapUseAlpha", "dest ")) return;
  if (!source || !source->has_pixel_data("DrawBitmapUseAlpha", "src ")) return;
  const vexa_bitmap copy = source == this ? *this : vexa_bitmap(0, 0);
  blit(source == this ? copy : *source, x, y, [](const vexa_pixel& from, vexa_pixel& to) {
    to.red = static_cast<uint8_t>(from.red * from.alpha / 256);
    to.green = static_cast<uint8_t>(from.green * from.alpha / 256);
    to.blue = static_cast<uint8_t>(from.blue * from.alpha / 256);
  });
}

// Opaque: every pixel under the clipped glyph gets the background mixed toward the foreground by
// the glyph's green byte, and its alpha byte is kept.
void vexa_bitmap::DrawTextGlyph(const vexa_bitmap* glyph, int x, int y, const vexa_color& foreground,
                                const vexa_color& background) {
  if (!has_pixel_data("DrawTextGlyph", "dest ")) return;
  if (!glyph || !glyph->has_pixel_data("DrawTextGlyph", "src ")) return;
  blit(*glyph, x, y, [&foreground, &background](const vexa_pixel& from, vexa_pixel& to) {
    const int coverage = from.green;
    // Zero coverage writes the background exactly, which mixed would leave one short.
    if (coverage == 0) {
      to.red = static_cast<uint8_t>(background.red);
      to.green = static_cast<uint8_t>(background.green);
      to.blue = static_cast<uint8_t>(background.blue);
      return;
    }
    to.red = mixed(background.red, foreground.red, coverage);
    to.green = mixed(background.green, foreground.green, coverage);
    to.blue = mixed(background.blue, foreground.blue, coverage);
  });
}

// Mixes the foreground into whatever the destination already holds, so only covered pixels change.
void vexa_bitmap::DrawTextGlyphTransparent(const vexa_bitmap* glyph, int x, int y, const vexa_color& foreground) {
  if (!has_pixel_data("DrawTextGlyphTransparent", "dest ")) return;
  if (!glyph || !glyph->has_pixel_data("DrawTextGlyphTransparent", "src ")) return;
  blit(*glyph, x, y, [&foreground](const vexa_pixel& from, vexa_pixel& to) {
    const int coverage = from.green;
    if (coverage == 0) return;
    to.red = mixed(to.red, foreground.red, coverage);
    to.green = mixed(to.green, foreground.green, coverage);
    to.blue = mixed(to.blue, foreground.blue, coverage);
  });
}

// Glyphs are placed left to right; a missing one does not advance. Once past
// the right edge nothing more can show.
template <typename DrawGlyph>
void vexa_bitmap::draw_text(const vexa_font& font, const char* text, int x, int y, DrawGlyph draw_glyph) {
  if (!text || x > width_ || y > height_) return;
  for (const char* c = text; *c && x <= width_; ++c) {
    const vexa_bitmap* glyph = font.glyph(*c);
    if (!glyph) continue;
    draw_glyph(glyph, x);
    x += glyph->width_;
  }
}

void vexa_bitmap::DrawText(const vexa_font& font, const char* text, int x, int y, const vexa_color& foreground,
                           const vexa_color& background) {
  if (!has_pixel_data("DrawText", "dest ")) return;
  // Each glyph goes through DrawTextGlyph at the advanced x and the same y, which clips it to the
  // bitmap.
  draw_text(font, text, x, y, [&](const vexa_bitmap* glyph, int at_x) {
    DrawTextGlyph(glyph, at_x, y, foreground, background);
  });
}

void vexa_bitmap::DrawTextTransparent(const vexa_font& font, const char* text, int x, int y,
                                      const vexa_color& foreground) {
  if (!has_pixel_data("DrawTextTransparent", "dest ")) return;
  draw_text(font, text, x, y,
            [&](const vexa_bitmap* glyph, int at_x) { DrawTextGlyphTransparent(glyph, at_x, y, foreground); });
}

// Needs no bitmap. The width is the sum of the glyph widths, kept in int64 and capped at INT_MAX.
// The height is that of the last glyph found, not the tallest. Null text, empty text or text with
// no glyphs gives 0 by 0.
void vexa_bitmap::GetTextExtent(const vexa_font& font, const char* text, int& width, int& height) {
  int64_t sum = 0;
  height = 0;
  for (const char* c = text; c && *c; ++c) {
    const vexa_bitmap* glyph = font.glyph(*c);
    if (!glyph) continue;
    sum += glyph->width_;
    height = glyph->height_;
  }
  width = static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}
