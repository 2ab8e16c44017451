/*
 * These tests check render_background_pattern against an independent model of each style.
 * expected_pattern draws into an in-memory image with its own line and disc rasterizers,
 * restarting reference_mwc and mixing in a per-row seed before each row. shows then compares that
 * image with the bitmap pixel by pixel and requires alpha 255. The second test relies on the
 * per-row reseeding to show that a larger bitmap contains the smaller one's pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "display/vexa_background_pattern.h"
#include "tests/support/reference_mwc.h"

namespace {

// Restart, then mix in v.
void reset_and_mix(reference_mwc& random, uint32_t v) {
  // Assigning a fresh generator discards all earlier state, so a row's sequence depends only on
  // the value mixed in.
  random = reference_mwc();
  random.mix(v);
}

// The image stores its pixels row-major and starts filled with the ground colour.
struct image {
  int width;
  int height;
  std::vector<vexa_color> pixels;

  image(int w, int h, vexa_color ground) : width(w), height(h), pixels(static_cast<size_t>(w) * h, ground) {}
  void set(int x, int y, vexa_color c) {
    // set ignores points outside the picture, which lets the model draw cells past the edges
    // (kBeyond) without bounds checks.
    if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<size_t>(y) * width + x] = c;
  }
  // The maze lines are straight or at 45 degrees: every step moves both
  // coordinates by their sign.
  void line(int x1, int y1, int x2, int y2, vexa_color c) {
    // sx is the sign of the x step. For x1 = 5 and x2 = 0 it is 0 - 1 = -1.
    const int sx = (x2 > x1) - (x2 < x1);
    const int sy = (y2 > y1) - (y2 < y1);
    // n is the longer axis, and the loop runs i = 0..n, so both endpoints are drawn. A 5-pixel
    // step draws 6 pixels.
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= n; ++i) set(x1 + sx * i, y1 + sy * i, c);
  }
  void disc(int cx, int cy, int r, vexa_color c) {
    // limit is floor(r*r + r/2). For r = 2 that is 5, so offset (1,2), with 1 + 4 = 5, is inside
    // and (2,2), with 8, is outside. The loops reach one past r, but nothing there passes.
    const int limit = static_cast<int>(std::floor((r + 0.5) * r));
    for (int dy = -r - 1; dy <= r + 1; ++dy) {
      for (int dx = -r - 1; dx <= r + 1; ++dx) {
        if (dx * dx + dy * dy <= limit) set(cx + dx, cy + dy, c);
      }
    }
  }
};

const vexa_color kBlack{0, 0, 0};

// Cells are drawn wherever they reach the picture; the reference simply
// draws a wide band of cells beyond its edges.
constexpr int kBeyond = 40;

image expected_pattern(int style, int w, int h, const vexa_background_colors& c) {
  reference_mwc random;
  // Style 1 is a plain dark fill. Styles 2 to 5 draw on black, and any other style, including 0
  // and negatives, is all black.
  switch (style) {
    case 1:
      return image(w, h, c.dark);
    case 2:
    case 3: {
      image out(w, h, kBlack);
      // The maze uses one cell every 5 pixels, with each row seeded by its y. r % 4 picks right,
      // down, left or up. In style 3 a cell is light when bits 2 to 4 of r are all zero, which is
      // one value in eight.
      for (int y = 0; y < h + kBeyond; y += 5) {
        reset_and_mix(random, static_cast<uint32_t>(y));
        for (int x = 0; x < w + kBeyond; x += 5) {
          const uint32_t r = random.next();
          const bool light = style == 3 && ((r >> 2) & 7) == 0;
          const vexa_color color = light ? c.light : c.middle;
          const int dx[] = {5, 0, -5, 0};
          const int dy[] = {0, 5, 0, -5};
          out.line(x, y, x + dx[r % 4], y + dy[r % 4], color);
        }
      }
      return out;
    }
    case 4: {
      image out(w, h, kBlack);
      // Layers are drawn in order 0 to 3, so middle and then light rings paint over the dark ones
      // where they overlap.
      const vexa_color layer_colors[] = {c.dark, c.dark, c.middle, c.light};
      for (uint32_t layer = 0; layer < 4; ++layer) {
        for (int y = 0; y < h + kBeyond; y += 16) {
          // Worked seed for layer 0 at y = 32: y/16 = 2, so 1097233 + 0 + 2 * 128144 = 1353521.
          reset_and_mix(random, 1097233 + 137 * layer + static_cast<uint32_t>(y / 16) * (128144 + 16 * layer));
          // x starts at -16 because a cell's disc can sit up to 15 pixels right of its cell origin
          // with radius up to 5. A cell left of the edge can therefore still reach column 0.
          for (int x = -16; x < w + kBeyond; x += 16) {
            // Three draws per cell, in declaration order: the x offset, the y offset, and t in
            // 0..3. The two disc calls then leave a ring, a layer-coloured disc of radius t+2 with
            // a black disc of radius t+1 cut from it.
            const uint32_t a = random.next(), b = random.next(), t = (random.next() / 4) % 4;
            out.disc(x + static_cast<int>(a % 16), y + static_cast<int>(b % 16), static_cast<int>(t) + 2,
                     layer_colors[layer]);
            out.disc(x + static_cast<int>(a % 16), y + static_cast<int>(b % 16), static_cast<int>(t) + 1, kBlack);
          }
        }
      }
      return out;
    }
    case 5: {
      image out(w, h, kBlack);
      for (int y = 0; y < h + kBeyond; y += 5) {
        reset_and_mix(random, static_cast<uint32_t>(y));
        for (int x = 0; x < w + kBeyond; x += 5) {
          const uint32_t r = random.next();
          // Bit 0 of r picks the diagonal's direction, and bit 1 picks middle or light.
          const vexa_color color = (r & 2) ? c.middle : c.light;
          if (r & 1) {
            out.line(x, y, x + 5, y + 5, color);
          } else {
            out.line(x + 5, y, x, y + 5, color);
          }
        }
      }
      return out;
    }
    default:
      return image(w, h, kBlack);
  }
}

::testing::AssertionResult shows(const vexa_bitmap& b, const image& expected) {
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const vexa_color e = expected.pixels[static_cast<size_t>(y) * expected.width + x];
      const vexa_pixel p = b.pixel(x, y);
      // The check stops at the first mismatch and reports its coordinates. The int{} conversions
      // make the channel bytes print as numbers.
      if (p.red != e.red || p.green != e.green || p.blue != e.blue || p.alpha != 255) {
        return ::testing::AssertionFailure() << "at (" << x << "," << y << ") got " << int{p.red} << ","
                                             << int{p.green} << "," << int{p.blue} << "," << int{p.alpha}
                                             << ", expected " << e.red << "," << e.green << "," << e.blue;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Light, middle and dark differ in every channel, so a swapped colour shows.
const vexa_background_colors kCyan{{0, 56, 80}, {0, 40, 64}, {0, 24, 48}};
// Like kCyan, every channel differs between light, middle and dark.
const vexa_background_colors kBrown{{80, 32, 16}, {56, 24, 16}, {32, 16, 8}};

TEST(BackgroundPattern, EveryStyleDrawsItsFormula) {
  struct size_case {
    int width;
    int height;
  };
  // Styles -1, 6 and 99 exercise the unknown-style case. Sizes of 1 x 1 and sizes that are not
  // multiples of 5 or 16 exercise cells cut by the edges.
  for (const int style : {0, 1, 2, 3, 4, 5, -1, 6, 99}) {
    for (const size_case s : {size_case{1, 1}, size_case{37, 23}, size_case{256, 100}, size_case{301, 261}}) {
      for (const vexa_background_colors& colors : {kCyan, kBrown}) {
        vexa_bitmap b(s.width, s.height);
        // Pre-filling with an odd colour makes any pixel the renderer leaves untouched fail the
        // comparison.
        b.Clear(vexa_color{1, 2, 3});
        render_background_pattern(b, style, colors);
        ASSERT_TRUE(shows(b, expected_pattern(style, s.width, s.height, colors)))
            << "style " << style << " size " << s.width << " x " << s.height;
      }
    }
  }
}

// Every row draws from its own restarted generator, and cells just past the
// edge still draw into it, so a larger bitmap holds the smaller one's pixels.
TEST(BackgroundPattern, ALargerBitmapKeepsThePatternWhereTheyOverlap) {
  for (const int style : {0, 1, 2, 3, 4, 5}) {
    vexa_bitmap small(200, 150);
    vexa_bitmap large(333, 301);
    render_background_pattern(small, style, kCyan);
    render_background_pattern(large, style, kCyan);
    // Only the 200 x 150 region both bitmaps share is compared, and only its RGB.
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) {
        const vexa_pixel a = small.pixel(x, y);
        const vexa_pixel b = large.pixel(x, y);
        ASSERT_TRUE(a.red == b.red && a.green == b.green && a.blue == b.blue)
            << "style " << style << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
