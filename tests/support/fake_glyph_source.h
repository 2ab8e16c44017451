// A font of known shapes for the panes' tests. Character c is width(c) x
// height(c) pixels and its pixel (x, y) has coverage(c, x, y) in the green
// byte; red and blue hold other values, so only green can read as coverage.
// Header only: it needs the bitmap library, which only some tests link.
#pragma once

#include "automap/vexa_bitmap.h"
#include "automap/vexa_font.h"
#include "automap/vexa_glyph_source.h"

class fake_glyph_source : public vexa_glyph_source {
 public:
  static int width(char c) { return 3 + static_cast<unsigned char>(c) % 5; }
  static int height(char c) { return 10 + static_cast<unsigned char>(c) % 3; }
  static int coverage(char c, int x, int y) {
    static constexpr int kLevels[] = {0, 96, 255};
    return kLevels[(x + 2 * y + static_cast<unsigned char>(c)) % 3];
  }

  void measure(char c, int& w, int& h) const override {
    w = width(c);
    h = height(c);
  }
  void draw(char c, vexa_bitmap& glyph) const override {
    for (int y = 0; y < glyph.height(); ++y) {
      for (int x = 0; x < glyph.width(); ++x) {
        const int v = coverage(c, x, y);
        glyph.DrawPixel(x, y, vexa_color{255 - v, v, v / 2});
      }
    }
  }
};

// The fake font, built once.
inline const vexa_font& fake_font() {
  static const fake_glyph_source source;
  static const vexa_font font(source);
  return font;
}
