/*
 * Exercises vexa_bitmap's copies, glyph drawing and text drawing, comparing each result with
 * pixels the test computes itself. Sources are placed clipped at every side, wholly off, far away
 * and over themselves. The opaque copy keeps source pixels unchanged, while the alpha copy scales
 * colour by alpha. A null source is silent, while an empty one is logged. The glyph and text
 * checks rebuild each glyph's coverage from fake_glyph_source and mix it with the integer formula
 * the drawing code uses. They also cover 7-bit masking of character codes and the text extent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "automap/vexa_bitmap.h"
#include "automap/vexa_font.h"
#include "tests/automap/bitmap_probe.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/log_capture.h"

namespace {

// Every test clears to this colour, and it reads back as opaque(kGround) with alpha 255.
const vexa_color kGround{10, 20, 30};

// A source whose every pixel is different: red x, green y, blue x + y,
// alpha 10 x + y.
vexa_bitmap numbered(int width, int height) {
  vexa_bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      b.row(y)[x] = vexa_pixel{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + y),
                               static_cast<uint8_t>(10 * x + y)};
    }
  }
  return b;
}

struct place_case {
  int x;
  int y;
};

// Sources half off every side, wholly off, and far away.
const place_case kPlaces[] = {{1, 2},  {-2, -1},      {5, 4},       {-3, 3},  {7, -4},     {-4, 7},
                              {8, 0},  {0, 6},        {-5, 0},      {0, -6},  {INT_MAX, 0}, {INT_MIN, INT_MIN},
                              {0, INT_MAX}};

TEST(BitmapBlit, IgnoreAlphaCopiesTheOverlapUnchanged) {
  const vexa_bitmap source = numbered(5, 6);
  for (const place_case& p : kPlaces) {
    vexa_bitmap b(8, 6);
    b.Clear(kGround);
    b.DrawBitmapIgnoreAlpha(&source, p.x, p.y);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 8; ++x) {
        // long long keeps the expected offsets exact; with x - INT_MIN in int the test itself
        // would overflow.
        const long long sx = static_cast<long long>(x) - p.x, sy = static_cast<long long>(y) - p.y;
        const bool from_source = sx >= 0 && sx < 5 && sy >= 0 && sy < 6;
        const vexa_pixel expected = from_source ? source.pixel(static_cast<int>(sx), static_cast<int>(sy)) : opaque(kGround);
        ASSERT_TRUE(same_pixel(b.pixel(x, y), expected)) << "at " << p.x << "," << p.y << ": " << x << "," << y;
      }
    }
  }
}

TEST(BitmapBlit, UseAlphaScalesTheSourceAndKeepsTheDestinationAlpha) {
  vexa_bitmap source(4, 1);
  source.row(0)[0] = vexa_pixel{200, 100, 50, 0};
  source.row(0)[1] = vexa_pixel{200, 100, 50, 128};
  source.row(0)[2] = vexa_pixel{200, 100, 50, 255};
  source.row(0)[3] = vexa_pixel{255, 1, 3, 255};
  vexa_bitmap b(5, 1);
  b.Clear(kGround);
  b.row(0)[0].alpha = 7;
  // Each colour channel becomes channel * alpha / 256 and replaces the destination colour; the
  // destination alpha is left as it was. At alpha 128, 200 gives 100. At alpha 255, 200 gives 199
  // and 1 gives 0. At alpha 0 the colour is black, and the destination alpha 7 stays.
  b.DrawBitmapUseAlpha(&source, 0, 0);
  EXPECT_TRUE(same_pixel(b.pixel(0, 0), vexa_pixel{0, 0, 0, 7}));  // alpha 0 writes black
  EXPECT_TRUE(same_pixel(b.pixel(1, 0), vexa_pixel{100, 50, 25, 255}));
  EXPECT_TRUE(same_pixel(b.pixel(2, 0), vexa_pixel{199, 99, 49, 255}));
  EXPECT_TRUE(same_pixel(b.pixel(3, 0), vexa_pixel{254, 0, 2, 255}));
  // The source is 4 pixels wide, so the fifth destination pixel is untouched.
  EXPECT_TRUE(same_pixel(b.pixel(4, 0), opaque(kGround)));
}

// Onto itself, an overlapping copy reads every source pixel before it is
// overwritten.
TEST(BitmapBlit, OntoItselfCopiesTheOriginal) {
  for (const place_case& p : {place_case{2, 1}, place_case{-1, -2}, place_case{0, 0}}) {
    vexa_bitmap b = numbered(6, 5);
    const vexa_bitmap original = b;
    // The expected result copies from a separate snapshot, so the self-copy must behave as if the
    // whole source was read before any write.
    vexa_bitmap expected = b;
    expected.DrawBitmapIgnoreAlpha(&original, p.x, p.y);
    b.DrawBitmapIgnoreAlpha(&b, p.x, p.y);
    EXPECT_TRUE(same_bitmap(b, expected)) << p.x << "," << p.y;

    vexa_bitmap scaled = numbered(6, 5);
    vexa_bitmap scaled_expected = scaled;
    // original has the same pixels as numbered(6, 5), so it stands for the scaled bitmap before
    // the copy.
    scaled_expected.DrawBitmapUseAlpha(&original, p.x, p.y);
    scaled.DrawBitmapUseAlpha(&scaled, p.x, p.y);
    EXPECT_TRUE(same_bitmap(scaled, scaled_expected)) << p.x << "," << p.y;
  }
}

TEST(BitmapBlit, MissingSourceDrawsNothing) {
  const vexa_bitmap empty(0, 0);
  vexa_bitmap b(3, 3);
  b.Clear(kGround);
  log_capture log(2);
  // A null source gives no log line at level 2, while an empty 0 x 0 source gives one line per
  // call.
  b.DrawBitmapIgnoreAlpha(nullptr, 0, 0);
  b.DrawBitmapUseAlpha(nullptr, 0, 0);
  b.DrawTextGlyph(nullptr, 0, 0, kGround, kGround);
  b.DrawTextGlyphTransparent(nullptr, 0, 0, kGround);
  EXPECT_EQ(log.text(), "");
  b.DrawBitmapIgnoreAlpha(&empty, 0, 0);
  b.DrawBitmapUseAlpha(&empty, 0, 0);
  b.DrawTextGlyph(&empty, 0, 0, kGround, kGround);
  b.DrawTextGlyphTransparent(&empty, 0, 0, kGround);
  EXPECT_EQ(log.text(),
            "Error in vexa_bitmap::DrawBitmapIgnoreAlpha(), pixel data src failed?\n"
            "Error in vexa_bitmap::DrawBitmapUseAlpha(), pixel data src failed?\n"
            "Error in vexa_bitmap::DrawTextGlyph(), pixel data src failed?\n"
            "Error in vexa_bitmap::DrawTextGlyphTransparent(), pixel data src failed?\n");
  // None of the eight calls changed a pixel.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(same_pixel(b.pixel(x, y), opaque(kGround)));
  }
}

// A glyph of four coverages in its green byte; its red and blue bytes must
// not count.
vexa_bitmap coverage_glyph() {
  vexa_bitmap glyph(4, 1);
  const int coverages[] = {0, 1, 128, 255};
  for (int x = 0; x < 4; ++x) {
    // Red 77, blue 200 and alpha 0 are noise that the drawing must ignore; only green is read as
    // coverage.
    glyph.row(0)[x] = vexa_pixel{77, static_cast<uint8_t>(coverages[x]), 200, 0};
  }
  return glyph;
}

TEST(BitmapGlyph, OpaqueGlyphMixesForegroundAndBackground) {
  const vexa_bitmap glyph = coverage_glyph();
  const vexa_color fg{255, 100, 0};
  const vexa_color bg{0, 50, 255};
  vexa_bitmap b(4, 1);
  b.Clear(kGround);
  // Alpha 3 on the third pixel shows that the opaque glyph keeps the destination's alpha.
  b.row(0)[2].alpha = 3;
  b.DrawTextGlyph(&glyph, 0, 0, fg, bg);
  EXPECT_TRUE(same_pixel(b.pixel(0, 0), vexa_pixel{0, 50, 255, 255}));  // coverage 0: the background
  // (background * (255 - c) + foreground * c) / 256
  EXPECT_TRUE(same_pixel(b.pixel(1, 0), vexa_pixel{0, 50, 253, 255})) << describe(b.pixel(1, 0));
  // For coverage 128: red is 255 * 128 / 256 = 127, green is (50 * 127 + 100 * 128) / 256 = 74,
  // and blue is 255 * 127 / 256 = 126.
  EXPECT_TRUE(same_pixel(b.pixel(2, 0), vexa_pixel{127, 74, 126, 3})) << describe(b.pixel(2, 0));
  // Full ink is one step darker than the foreground.
  EXPECT_TRUE(same_pixel(b.pixel(3, 0), vexa_pixel{254, 99, 0, 255})) << describe(b.pixel(3, 0));
}

TEST(BitmapGlyph, TransparentGlyphBlendsOverTheDestination) {
  const vexa_bitmap glyph = coverage_glyph();
  const vexa_color fg{255, 100, 0};
  vexa_bitmap b(5, 1);
  b.Clear(vexa_color{0, 50, 255});
  b.row(0)[0] = vexa_pixel{1, 2, 3, 4};
  b.DrawTextGlyphTransparent(&glyph, 0, 0, fg);
  // Coverage 0 keeps even the odd alpha 4. Elsewhere the destination equals the opaque test's
  // background, so the mixed values match it.
  EXPECT_TRUE(same_pixel(b.pixel(0, 0), vexa_pixel{1, 2, 3, 4}));  // coverage 0 leaves it
  EXPECT_TRUE(same_pixel(b.pixel(1, 0), vexa_pixel{0, 50, 253, 255})) << describe(b.pixel(1, 0));
  EXPECT_TRUE(same_pixel(b.pixel(2, 0), vexa_pixel{127, 74, 126, 255})) << describe(b.pixel(2, 0));
  EXPECT_TRUE(same_pixel(b.pixel(3, 0), vexa_pixel{254, 99, 0, 255})) << describe(b.pixel(3, 0));
  // The glyph is 4 pixels wide, so the fifth pixel is untouched.
  EXPECT_TRUE(same_pixel(b.pixel(4, 0), vexa_pixel{0, 50, 255, 255}));
}

TEST(BitmapFont, HoldsGlyphsForPrintableCodesOnly) {
  const vexa_font& font = fake_font();
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    // The font masks the code to 7 bits. 0xC1 therefore uses the glyph for 0x41, and only masked
    // codes 32 to 126 have glyphs.
    const int seven_bits = code & 0x7f;
    const vexa_bitmap* glyph = font.glyph(c);
    ASSERT_EQ(glyph != nullptr, seven_bits >= 32 && seven_bits <= 126) << code;
    if (!glyph) continue;
    const char base = static_cast<char>(seven_bits);
    ASSERT_EQ(glyph->width(), fake_glyph_source::width(base)) << code;
    ASSERT_EQ(glyph->height(), fake_glyph_source::height(base)) << code;
    EXPECT_EQ(glyph->pixel(1, 2).green, fake_glyph_source::coverage(base, 1, 2)) << code;
  }
}

// Where a string of opaque glyphs should paint: each character's box from
// its x on, with its coverage mixed as DrawTextGlyph does.
vexa_bitmap expected_text(const std::string& shown, int x, int y, const vexa_color& fg, const vexa_color& bg) {
  vexa_bitmap b(40, 16);
  b.Clear(kGround);
  for (const char c : shown) {
    for (int gy = 0; gy < fake_glyph_source::height(c); ++gy) {
      for (int gx = 0; gx < fake_glyph_source::width(c); ++gx) {
        const int k = fake_glyph_source::coverage(c, gx, gy);
        const auto mix = [k](int back, int fore) { return k == 0 ? back : (back * (255 - k) + fore * k) / 256; };
        b.DrawPixel(x + gx, y + gy, vexa_color{mix(bg.red, fg.red), mix(bg.green, fg.green), mix(bg.blue, fg.blue)});
      }
    }
    x += fake_glyph_source::width(c);
  }
  return b;
}

TEST(BitmapText, GlyphsFollowEachOtherAndMissingOnesTakeNoRoom) {
  const vexa_color fg{250, 250, 250};
  const vexa_color bg{0, 0, 90};
  struct text_case {
    const char* text;
    int x;
    int y;
    const char* shown;
  };
  // 0xC8 & 0x7F = 0x48 and 0xE9 & 0x7F = 0x69. The bytes 0x80, 0x9F and 0x7F mask to 0, 31 and
  // 127, none of which has a glyph. Tab and newline take no room, and x = -7 starts partly off the
  // left edge.
  const text_case cases[] = {
      {"Hi!", 2, 1, "Hi!"},
      {"H\ti\n!", 2, 1, "Hi!"},
      {"\xC8\xE9", 0, 0, "Hi"},  // codes above 127 are masked to 7 bits
      {"\x80\x9f\x7f", 0, 0, ""},
      {"wide text runs off", -7, 10, "wide text runs off"},
      {"edge", 40, 0, ""},  // starting at the width draws nothing visible
      {"", 3, 3, ""},
  };
  for (const text_case& c : cases) {
    vexa_bitmap b(40, 16);
    b.Clear(kGround);
    b.DrawText(fake_font(), c.text, c.x, c.y, fg, bg);
    EXPECT_TRUE(same_bitmap(b, expected_text(c.shown, c.x, c.y, fg, bg))) << c.text;
  }
}

TEST(BitmapText, StartingPastTheBitmapOrWithoutTextDrawsNothing) {
  const vexa_color fg{250, 250, 250};
  vexa_bitmap untouched(40, 16);
  untouched.Clear(kGround);
  // Each place lies past the right edge, past the bottom edge or at INT_MAX; foreground and
  // background are the same colour.
  for (const place_case& p : {place_case{41, 0}, place_case{0, 17}, place_case{INT_MAX, INT_MAX}}) {
    vexa_bitmap b = untouched;
    b.DrawText(fake_font(), "abc", p.x, p.y, fg, fg);
    b.DrawTextTransparent(fake_font(), "abc", p.x, p.y, fg);
    EXPECT_TRUE(same_bitmap(b, untouched)) << p.x << "," << p.y;
  }
  vexa_bitmap b = untouched;
  // A null string must be accepted and draw nothing.
  b.DrawText(fake_font(), nullptr, 0, 0, fg, fg);
  b.DrawTextTransparent(fake_font(), nullptr, 0, 0, fg);
  EXPECT_TRUE(same_bitmap(b, untouched));
}

TEST(BitmapText, TransparentTextKeepsTheGroundWhereThereIsNoInk) {
  const vexa_color fg{200, 0, 100};
  vexa_bitmap b(40, 16);
  b.Clear(kGround);
  b.DrawTextTransparent(fake_font(), "Ab", 3, 2, fg);
  int x = 3;
  for (const char c : std::string("Ab")) {
    for (int gy = 0; gy < fake_glyph_source::height(c); ++gy) {
      for (int gx = 0; gx < fake_glyph_source::width(c); ++gx) {
        const int k = fake_glyph_source::coverage(c, gx, gy);
        // The same mix as the opaque text, with the ground as background; pixels with coverage 0
        // keep kGround exactly.
        const auto mix = [k](int back, int fore) { return k == 0 ? back : (fore * k + back * (255 - k)) / 256; };
        const vexa_color expected{mix(kGround.red, fg.red), mix(kGround.green, fg.green), mix(kGround.blue, fg.blue)};
        ASSERT_TRUE(same_pixel(b.pixel(x + gx, 2 + gy), opaque(expected))) << c << " " << gx << "," << gy;
      }
    }
    x += fake_glyph_source::width(c);
  }
  // The pixel right after the last glyph must still show the ground.
  EXPECT_TRUE(same_pixel(b.pixel(x, 2), opaque(kGround)));
}

TEST(BitmapText, ExtentSumsWidthsAndTakesTheLastGlyphsHeight) {
  struct extent_case {
    const char* text;
    int width;
    int height;
  };
  const auto w = fake_glyph_source::width;
  const auto h = fake_glyph_source::height;
  // Height is the last drawn glyph's height, not the tallest. Tab is skipped, and 0xC1 masks to
  // 'A'.
  const extent_case cases[] = {
      {"A", w('A'), h('A')},
      {"AB", w('A') + w('B'), h('B')},
      {"AB\t", w('A') + w('B'), h('B')},
      {"\xC1", w('A'), h('A')},
      {"\t\n", 0, 0},
      {"", 0, 0},
      {nullptr, 0, 0},
  };
  for (const extent_case& c : cases) {
    // Starting at -1 proves that GetTextExtent writes 0 for empty or null text and does not just
    // leave the outputs alone.
    int width = -1;
    int height = -1;
    vexa_bitmap::GetTextExtent(fake_font(), c.text, width, height);
    EXPECT_EQ(width, c.width) << (c.text ? c.text : "null");
    EXPECT_EQ(height, c.height) << (c.text ? c.text : "null");
  }
}

}  // namespace
