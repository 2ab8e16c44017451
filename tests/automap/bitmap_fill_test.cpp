/*
 * Checks vexa_bitmap construction limits, the row layout in memory and independent copies. It also
 * checks that every primitive logs one named message at level 2 when the bitmap has no pixel data.
 * The remaining tests compare Clear, ClearAlpha, DrawPixel, DrawFilledRectangle and
 * DrawFilledCircle against pixel sets the test computes itself, including clipping at extreme
 * coordinates. Each drawing case first clears or constructs a bitmap of known colour, so untouched
 * pixels can be checked too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "tests/automap/bitmap_probe.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/log_capture.h"

namespace {

const vexa_color kRed{200, 10, 20};
const vexa_color kBlue{5, 6, 250};
const vexa_color kBlack{0, 0, 0};

TEST(BitmapConstruction, SizesAndStartingPixels) {
  struct size_case {
    int width;
    int height;
    int expected_width;
    int expected_height;
  };
  // A zero or negative dimension gives 0 x 0, and so do 8193 x 8192, INT_MAX and 2^27 x 1. 2048 x
  // 1024 is accepted.
  for (const size_case c : {size_case{7, 3, 7, 3}, size_case{1, 1, 1, 1}, size_case{0, 5, 0, 0}, size_case{5, -1, 0, 0},
                            size_case{INT_MIN, INT_MIN, 0, 0}, size_case{INT_MAX, INT_MAX, 0, 0},
                            size_case{2048, 1024, 2048, 1024}, size_case{(1 << 13) + 1, 1 << 13, 0, 0},
                            size_case{1 << 27, 1, 0, 0}}) {
    vexa_bitmap b(c.width, c.height);
    int w = -1;
    int h = -1;
    b.GetSize(w, h);
    EXPECT_EQ(w, c.expected_width) << c.width << " x " << c.height;
    EXPECT_EQ(h, c.expected_height) << c.width << " x " << c.height;
    EXPECT_EQ(b.row(0) != nullptr, w > 0);
    if (w > 0) {
      // A new bitmap starts opaque black.
      EXPECT_TRUE(same_pixel(b.pixel(w - 1, h - 1), vexa_pixel{0, 0, 0, 255}));
    }
  }
  // The default constructor makes a 16 x 16 bitmap.
  vexa_bitmap standard;
  EXPECT_EQ(standard.width(), 16);
  EXPECT_EQ(standard.height(), 16);
}

// The screen takes rows as they are: blue, green, red, alpha in memory (the
// screen's 32-bit words on this byte order), rows one after another.
TEST(BitmapConstruction, RowsHoldTheToolkitsByteOrder) {
  vexa_bitmap b(3, 2);
  b.DrawPixel(2, 1, vexa_color{11, 22, 33});
  const vexa_pixel* second_row = b.row(1);
  // Rows are contiguous, one row apart by the width of 3 pixels.
  ASSERT_EQ(second_row, b.row(0) + 3);
  unsigned char bytes[4];
  std::memcpy(bytes, &second_row[2], 4);
  // Colour (11, 22, 33) is stored as bytes 33, 22, 11, 255.
  EXPECT_EQ(bytes[0], 33);
  EXPECT_EQ(bytes[1], 22);
  EXPECT_EQ(bytes[2], 11);
  EXPECT_EQ(bytes[3], 255);
  EXPECT_EQ(b.row(-1), nullptr);
  EXPECT_EQ(b.row(2), nullptr);
  // Reading outside the bitmap returns all zeros, alpha included.
  EXPECT_TRUE(same_pixel(b.pixel(3, 0), vexa_pixel{0, 0, 0, 0}));
}

TEST(BitmapConstruction, CopyIsIndependent) {
  vexa_bitmap original(4, 4);
  original.DrawPixel(1, 1, kRed);
  vexa_bitmap copy(original);
  // Changing the original afterwards leaves the copy's pixel red, so the two do not share pixel
  // data.
  original.DrawPixel(1, 1, kBlue);
  EXPECT_TRUE(same_pixel(copy.pixel(1, 1), opaque(kRed)));
  EXPECT_EQ(copy.width(), 4);
}

// Without pixel data every primitive draws nothing and says so at level 2.
TEST(BitmapConstruction, NoPixelDataIsReportedPerPrimitive) {
  vexa_bitmap source(2, 2);
  const vexa_point triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  struct primitive_case {
    const char* expected;
    std::function<void(vexa_bitmap&)> draw;
  };
  const std::vector<primitive_case> cases = {
      {"Error in vexa_bitmap::Clear(), pixel data failed?\n", [](vexa_bitmap& b) { b.Clear(kRed); }},
      {"Error in vexa_bitmap::ClearAlpha(), pixel data failed?\n", [](vexa_bitmap& b) { b.ClearAlpha(); }},
      {"Error in vexa_bitmap::DrawPixel(), pixel data failed?\n", [](vexa_bitmap& b) { b.DrawPixel(0, 0, kRed); }},
      {"Error in vexa_bitmap::DrawLine(), pixel data failed?\n", [](vexa_bitmap& b) { b.DrawLine(0, 0, 5, 5, kRed); }},
      {"Error in vexa_bitmap::DrawGradientLine(), pixel data failed?\n",
       [](vexa_bitmap& b) { b.DrawGradientLine(0, 0, 5, 5, kRed, kBlue); }},
      {"Error in vexa_bitmap::DrawFilledRectangle(), pixel data failed?\n",
       [](vexa_bitmap& b) { b.DrawFilledRectangle(0, 0, 5, 5, kRed); }},
      {"Error in vexa_bitmap::DrawFilledCircle(), pixel data failed?\n",
       [](vexa_bitmap& b) { b.DrawFilledCircle(0, 0, 3, kRed); }},
      {"Error in vexa_bitmap::DrawPolygon(), pixel data failed?\n",
       [&triangle](vexa_bitmap& b) { b.DrawPolygon(3, triangle, 0, 0, kRed, kBlue); }},
      {"Error in vexa_bitmap::DrawXGradientRectangle(), pixel data failed?\n",
       [](vexa_bitmap& b) { b.DrawXGradientRectangle(0, 0, 5, 5, kRed, kBlue); }},
      {"Error in vexa_bitmap::DrawYGradientRectangle(), pixel data failed?\n",
       [](vexa_bitmap& b) { b.DrawYGradientRectangle(0, 0, 5, 5, kRed, kBlue); }},
      {"Error in vexa_bitmap::DrawBitmapIgnoreAlpha(), pixel data dest failed?\n",
       [&source](vexa_bitmap& b) { b.DrawBitmapIgnoreAlpha(&source, 0, 0); }},
      {"Error in vexa_bitmap::DrawBitmapUseAlpha(), pixel data dest failed?\n",
       [&source](vexa_bitmap& b) { b.DrawBitmapUseAlpha(&source, 0, 0); }},
      {"Error in vexa_bitmap::DrawTextGlyph(), pixel data dest failed?\n",
       [&source](vexa_bitmap& b) { b.DrawTextGlyph(&source, 0, 0, kRed, kBlue); }},
      {"Error in vexa_bitmap::DrawTextGlyphTransparent(), pixel data dest failed?\n",
       [&source](vexa_bitmap& b) { b.DrawTextGlyphTransparent(&source, 0, 0, kRed); }},
      {"Error in vexa_bitmap::DrawText(), pixel data dest failed?\n",
       [](vexa_bitmap& b) { b.DrawText(fake_font(), "ab", 0, 0, kRed, kBlue); }},
      {"Error in vexa_bitmap::DrawTextTransparent(), pixel data dest failed?\n",
       [](vexa_bitmap& b) { b.DrawTextTransparent(fake_font(), "ab", 0, 0, kRed); }},
      {"Error in vexa_bitmap::DrawBorderLines(), pixel data failed?\n",
       [](vexa_bitmap& b) { b.DrawBorderLines(15, nullptr); }},
      {"Error in vexa_bitmap::DrawRoundedFrame(), pixel data failed?\n",
       [](vexa_bitmap& b) { b.DrawRoundedFrame(kRed); }},
  };
  // Each primitive runs twice on a fresh 0 x 0 bitmap: at log level 1 nothing is written, and at
  // level 2 exactly its message is written. The copy and text primitives name "dest" in their
  // message, since their source can also be missing.
  for (const primitive_case& c : cases) {
    vexa_bitmap empty(0, 0);
    {
      log_capture quiet(1);
      c.draw(empty);
      EXPECT_EQ(quiet.text(), "");
    }
    log_capture log(2);
    c.draw(empty);
    EXPECT_EQ(log.text(), c.expected);
  }
}

TEST(BitmapFill, ClearSetsOpaqueColourAndClearAlphaKeepsColours) {
  vexa_bitmap b(5, 4);
  b.row(1)[2] = vexa_pixel{1, 2, 3, 0};
  // The alpha-0 pixel written before Clear comes back opaque, so Clear sets alpha as well as
  // colour.
  b.Clear(kRed);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) ASSERT_TRUE(same_pixel(b.pixel(x, y), opaque(kRed)));
  }

  b.row(0)[0] = vexa_pixel{1, 2, 3, 0};
  b.row(3)[4] = vexa_pixel{7, 8, 9, 128};
  // ClearAlpha sets only alpha to 255; the colours written at (0, 0) and (4, 3) stay.
  b.ClearAlpha();
  EXPECT_TRUE(same_pixel(b.pixel(0, 0), vexa_pixel{1, 2, 3, 255}));
  EXPECT_TRUE(same_pixel(b.pixel(4, 3), vexa_pixel{7, 8, 9, 255}));
  EXPECT_TRUE(same_pixel(b.pixel(2, 2), opaque(kRed)));
}

TEST(BitmapFill, DrawPixelKeepsAlpha) {
  vexa_bitmap b(2, 1);
  b.row(0)[1] = vexa_pixel{0, 0, 0, 40};
  b.DrawPixel(1, 0, kRed);
  EXPECT_TRUE(same_pixel(b.pixel(1, 0), vexa_pixel{200, 10, 20, 40}));
}

TEST(BitmapFill, DrawPixelSetsColourOnlyInside) {
  vexa_bitmap b(4, 4);
  b.Clear(kBlack);
  b.DrawPixel(2, 3, kRed);
  // Points just past each edge and at the int extremes are all ignored.
  for (const vexa_point p : {vexa_point{-1, 0}, vexa_point{4, 0}, vexa_point{0, -1}, vexa_point{0, 4},
                             vexa_point{INT_MIN, INT_MIN}, vexa_point{INT_MAX, INT_MAX}}) {
    b.DrawPixel(p.x, p.y, kBlue);
  }
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_TRUE(same_pixel(b.pixel(x, y), opaque(x == 2 && y == 3 ? kRed : kBlack))) << x << "," << y;
    }
  }
}

// Rectangles: corners in either order, both included, clipped.
TEST(BitmapFill, FilledRectangleCoversTheOrderedClippedCorners) {
  struct rect_case {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // expected, inclusive; left > right for none
  };
  // (6, 0)-(100, 9) clips to column 9. The last three cases lie wholly off the bitmap; their
  // expected left 1 is greater than right 0, so no pixel counts as inside.
  const rect_case cases[] = {
      {2, 2, 5, 5, 2, 2, 5, 5},
      {5, 5, 2, 2, 2, 2, 5, 5},
      {5, 2, 2, 5, 2, 2, 5, 5},
      {-10, -10, 3, 1, 0, 0, 3, 1},
      {7, 7, 7, 7, 7, 7, 7, 7},
      {6, 0, 100, 9, 6, 0, 9, 9},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 9, 9},
      {10, 0, 20, 9, 1, 0, 0, -1},
      {-5, 0, -1, 9, 1, 0, 0, -1},
      {0, 10, 9, 12, 1, 0, 0, -1},
  };
  for (const rect_case& c : cases) {
    vexa_bitmap b(10, 10);
    b.Clear(kBlack);
    b.DrawFilledRectangle(c.x1, c.y1, c.x2, c.y2, kRed);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        ASSERT_TRUE(same_pixel(b.pixel(x, y), opaque(inside ? kRed : kBlack)))
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") at " << x << "," << y;
      }
    }
  }
}

// A disc holds the pixels with dx^2 + dy^2 <= floor((r + 0.5) r).
TEST(BitmapFill, FilledCircleHoldsThePixelsWithinItsLimit) {
  struct circle_case {
    int cx;
    int cy;
    float radius;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const circle_case cases[] = {{10, 10, 0}, {10, 10, 1}, {10, 10, 2.5f}, {10, 10, 2.9f}, {10, 10, 5},
                               {0, 0, 4},   {19, 3, 7},  {10, 10, -3},  {10, 10, nan},  {-30, 10, 6}};
  for (const circle_case& c : cases) {
    vexa_bitmap b(20, 20);
    b.Clear(kBlack);
    b.DrawFilledCircle(c.cx, c.cy, c.radius, kRed);
    const double r = c.radius >= 0 ? c.radius : 0;
    // For r = 2.5, (3.0 * 2.5) = 7.5 floors to 7, so offset (2, 1) with 5 is in and (2, 2) with 8
    // is out. r = 1 gives a limit of 1, a plus of five pixels. A negative or NaN radius fails the
    // >= 0 test and is treated as 0, which leaves only the centre.
    const long limit = static_cast<long>(std::floor((r + 0.5) * r));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const long dx = x - c.cx;
        const long dy = y - c.cy;
        const bool inside = dx * dx + dy * dy <= limit;
        ASSERT_TRUE(same_pixel(b.pixel(x, y), opaque(inside ? kRed : kBlack)))
            << "radius " << c.radius << " centre " << c.cx << "," << c.cy << " at " << x << "," << y;
      }
    }
  }
  // On a freshly constructed bitmap, radius 0 still paints the single centre pixel.
  vexa_bitmap single(3, 3);
  single.DrawFilledCircle(1, 1, 0, kRed);
  EXPECT_TRUE(same_pixel(single.pixel(1, 1), opaque(kRed)));
  EXPECT_TRUE(same_pixel(single.pixel(1, 0), opaque(kBlack)));
}

TEST(BitmapFill, FilledCircleBeyondItsLargestRadiusOrFarAwayDrawsNothing) {
  vexa_bitmap b(8, 8);
  b.Clear(kBlack);
  // Radius 44000.5 draws nothing even though it covers the bitmap, while radius 44000 below does
  // draw.
  b.DrawFilledCircle(4, 4, 44000.5f, kRed);
  b.DrawFilledCircle(INT_MAX, INT_MAX, 100, kRed);
  b.DrawFilledCircle(INT_MIN, 4, 44000, kRed);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_TRUE(same_pixel(b.pixel(x, y), opaque(kBlack)));
  }
  // From a centre at -43990, pixel (0, 4) is 43990 away, within radius 44000.
  b.DrawFilledCircle(-43990, 4, 44000, kRed);  // the edge of a huge disc still draws
  EXPECT_TRUE(same_pixel(b.pixel(0, 4), opaque(kRed)));
}

}  // namespace
