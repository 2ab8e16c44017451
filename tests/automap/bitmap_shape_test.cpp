/*
 * Checks polygon filling, gradient rectangles, border lines and the rounded frame of vexa_bitmap
 * by comparing every pixel of a small bitmap with a pattern computed per pixel. painted_as maps
 * each pixel to outline, fill or black through a callback. The gradient test computes each line's
 * colour with gradient_at from the rectangle's span and its first visible line. Polygon cases
 * cover concave shapes, the point offset, sums past the ends of int and point counts refused with
 * a logged error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "tests/automap/bitmap_probe.h"
#include "tests/support/log_capture.h"

namespace {

const vexa_color kBlack{0, 0, 0};
const vexa_color kOutline{250, 250, 0};
const vexa_color kFill{0, 0, 200};

// 'o' outline, 'f' fill, '.' untouched, per pixel.
::testing::AssertionResult painted_as(const vexa_bitmap& b, const std::function<char(int, int)>& expected) {
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const char e = expected(x, y);
      // Any other character, '.' included, expects opaque black, as left by Clear(kBlack).
      const vexa_color c = e == 'o' ? kOutline : e == 'f' ? kFill : kBlack;
      if (!same_pixel(b.pixel(x, y), opaque(c))) {
        return ::testing::AssertionFailure() << "at (" << x << "," << y << ") got " << describe(b.pixel(x, y))
                                             << ", expected '" << e << "'";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(BitmapPolygon, TriangleOutlineLiesOverTheFill) {
  const vexa_point triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  vexa_bitmap b(14, 14);
  b.Clear(kBlack);
  b.DrawPolygon(3, triangle, 0, 0, kOutline, kFill);
  EXPECT_TRUE(painted_as(b, [](int x, int y) {
    if (x + y > 10) return '.';
    return x == 0 || y == 0 || x + y == 10 ? 'o' : 'f';
  }));
}

// A U shape: two arms above a bar. The notch between the arms stays empty;
// a vertex row counts the edge ending there, not the one starting.
TEST(BitmapPolygon, ConcaveShapeFillsBetweenPairsOfCrossings) {
  const vexa_point u[] = {{0, 0}, {3, 0}, {3, 6}, {6, 6}, {6, 0}, {9, 0}, {9, 9}, {0, 9}};
  const auto expected = [](int x, int y) {
    if (x > 9 || y > 9) return '.';
    // Outline is the boundary: the left, right and bottom sides, both arms' inner sides down to
    // row 6, the bar top on row 6 and the arm tops on row 0. The notch at x 4 and 5 above row 6
    // stays untouched.
    const bool outline = x == 0 || x == 9 || y == 9 || ((x == 3 || x == 6) && y <= 6) || (y == 6 && x >= 3 && x <= 6) ||
                         (y == 0 && (x <= 3 || x >= 6));
    if (outline) return 'o';
    if (y >= 7 || (y >= 1 && (x <= 3 || x >= 6))) return 'f';
    return '.';
  };
  vexa_bitmap b(12, 12);
  b.Clear(kBlack);
  b.DrawPolygon(8, u, 0, 0, kOutline, kFill);
  EXPECT_TRUE(painted_as(b, expected));

  // The same shape given with an offset, from points shifted the other way.
  std::vector<vexa_point> shifted;
  // Points shifted by (-100, 40) with an offset of (100, -40) must give the same bitmap, so the
  // offset is added to each point.
  for (const vexa_point& p : u) shifted.push_back(vexa_point{p.x - 100, p.y + 40});
  vexa_bitmap moved(12, 12);
  moved.Clear(kBlack);
  moved.DrawPolygon(8, shifted.data(), 100, -40, kOutline, kFill);
  EXPECT_TRUE(same_bitmap(moved, b));
}

TEST(BitmapPolygon, FarCornersFillTheVisibleRowsOnly) {
  // Along rows 0 to 15 the edges lie hundreds of millions of pixels away, so every visible pixel
  // is fill.
  const vexa_point huge[] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}};
  vexa_bitmap b(16, 16);
  b.Clear(kBlack);
  b.DrawPolygon(3, huge, 0, 0, kOutline, kFill);
  EXPECT_TRUE(painted_as(b, [](int, int) { return 'f'; }));

  // Offsets that carry every point past the end of int.
  const vexa_point edge[] = {{INT_MAX, INT_MAX}, {INT_MAX - 5, INT_MAX}, {INT_MAX, INT_MAX - 5}};
  b.Clear(kBlack);
  // Worked: INT_MAX plus INT_MAX is near 2^32 and must not wrap onto the bitmap. With INT_MIN the
  // points become (-1,-1), (-6,-1) and (-1,-6), all outside it.
  b.DrawPolygon(3, edge, INT_MAX, INT_MAX, kOutline, kFill);
  b.DrawPolygon(3, edge, INT_MIN, INT_MIN, kOutline, kFill);
  EXPECT_TRUE(painted_as(b, [](int, int) { return '.'; }));
}

TEST(BitmapPolygon, PointCountsOutsideThreeTo999AreRefused) {
  std::vector<vexa_point> ring;
  // Even indices sit at x 6 and odd ones at x 1, with y rising from 0 to 4 over the ring, so the
  // second point is (1,0).
  for (int i = 0; i < 1000; ++i) ring.push_back(vexa_point{i % 2 ? 1 : 6, i * 5 / 1000});
  struct count_case {
    int n;
    const char* logged;
  };
  const count_case cases[] = {
      {2, "Error in vexa_bitmap::DrawPolygon(), only got 2 points, need a minimum of 3.\n"},
      {-1, "Error in vexa_bitmap::DrawPolygon(), only got -1 points, need a minimum of 3.\n"},
      {1000, "Error in vexa_bitmap::DrawPolygon(), got 1000 points, max is 1000.\n"},
      {INT_MAX, "Error in vexa_bitmap::DrawPolygon(), got 2147483647 points, max is 1000.\n"},
  };
  for (const count_case& c : cases) {
    vexa_bitmap b(8, 8);
    b.Clear(kBlack);
    {
      // With capture level 0 the refusal writes nothing. At level 1 it logs a line naming the
      // count as given, and the bitmap stays untouched either way.
      log_capture silent(0);
      b.DrawPolygon(c.n, ring.data(), 0, 0, kOutline, kFill);
      EXPECT_EQ(silent.text(), "");
    }
    log_capture log(1);
    b.DrawPolygon(c.n, ring.data(), 0, 0, kOutline, kFill);
    EXPECT_EQ(log.text(), c.logged);
    EXPECT_TRUE(painted_as(b, [](int, int) { return '.'; })) << c.n;
  }
  vexa_bitmap b(8, 8);
  b.Clear(kBlack);
  log_capture log(3);
  // 999 points, the most accepted, log nothing even at level 3. The later call with a null array
  // also logs nothing, and (1,0) still shows the outline from the first.
  b.DrawPolygon(999, ring.data(), 0, 0, kOutline, kFill);
  b.DrawPolygon(3, nullptr, 0, 0, kOutline, kFill);
  EXPECT_EQ(log.text(), "");
  EXPECT_TRUE(same_pixel(b.pixel(1, 0), opaque(kOutline)));
}

struct gradient_case {
  int x1, y1, x2, y2;
  vexa_color from, to;
};

// The colour of the k-th drawn line (k from 1): start + k increments, in 8.8.
vexa_pixel gradient_at(const gradient_case& c, long long steps, int k) {
  const auto channel = [&](int a, int b) {
    // Worked: case (-3,-2)-(2,9) from red 250 has steps 7 and an increment of -64000 / 7,
    // truncated to -9142. Its first visible column, k 1, therefore gets red (64000 - 9142) >> 8 =
    // 214.
    return static_cast<uint8_t>((a * 256LL + k * ((b - a) * 256LL / steps)) >> 8);
  };
  return vexa_pixel{channel(c.from.red, c.to.red), channel(c.from.green, c.to.green), channel(c.from.blue, c.to.blue),
                    255};
}

const gradient_case kGradients[] = {
    {2, 1, 5, 3, {0, 0, 0}, {250, 100, 10}},     {5, 3, 2, 1, {0, 0, 0}, {250, 100, 10}},
    {-3, -2, 2, 9, {250, 100, 10}, {0, 0, 0}},   {6, 4, 40, 30, {10, 20, 30}, {200, 150, 100}},
    {3, 3, 3, 3, {0, 0, 0}, {255, 255, 255}},    {-50, -50, -1, 5, {0, 0, 0}, {255, 255, 255}},
    {INT_MIN, 2, INT_MAX, 4, {0, 9, 0}, {255, 9, 255}},
};

// Each line of the gradient is one increment further than the last, the
// first visible one already a step past the start; rows and columns outside
// are clipped, and lines clipped off at the start do not count.
TEST(BitmapGradientRectangle, EachLineAddsOneIncrement) {
  for (const bool across : {true, false}) {
    for (const gradient_case& c : kGradients) {
      vexa_bitmap b(8, 6);
      b.Clear(kBlack);
      if (across) {
        b.DrawXGradientRectangle(c.x1, c.y1, c.x2, c.y2, c.from, c.to);
      } else {
        b.DrawYGradientRectangle(c.y1, c.x1, c.y2, c.x2, c.from, c.to);
      }
      // In the Y case the rectangle is the X one mirrored on the diagonal.
      const int left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
      const int top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
      // Taking the span plus two means k from 1 to the span plus one never reaches either end
      // colour. long long holds the INT_MIN to INT_MAX span, whose increment is 0.
      const long long steps = static_cast<long long>(right) - left + 2;
      // Columns left of 0 do not count: the first visible one gets k 1, while steps still comes
      // from the whole width.
      const int first = std::max(left, 0);
      for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
          // u runs along the gradient and v across it. In the Y case u is the row, and cells past
          // the 8 by 6 bitmap are skipped.
          const int x = across ? u : v;
          const int y = across ? v : u;
          if (x >= b.width() || y >= b.height()) continue;
          const bool inside = u >= left && u <= right && v >= top && v <= bottom;
          const vexa_pixel expected = inside ? gradient_at(c, steps, u - first + 1) : opaque(kBlack);
          ASSERT_TRUE(same_pixel(b.pixel(x, y), expected))
              << (across ? "X " : "Y ") << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") at " << x
              << "," << y << " got " << describe(b.pixel(x, y)) << " expected " << describe(expected);
        }
      }
    }
  }
}

TEST(BitmapGradientRectangle, NeitherEndColourIsReached) {
  vexa_bitmap b(4, 1);
  b.DrawXGradientRectangle(0, 0, 3, 0, vexa_color{0, 0, 0}, vexa_color{250, 0, 0});
  // Five steps of 50 over four columns.
  const int reds[] = {50, 100, 150, 200};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(b.pixel(x, 0).red, reds[x]) << x;
}

// 'w' white, 'g' mid grey, 'c' the given colour, '.' untouched.
TEST(BitmapBorders, FlagsChooseTheEdges) {
  const vexa_color given{1, 99, 3};
  struct border_case {
    int flags;
    bool with_color;
    std::vector<std::string> rows;
  };
  // Bit 1 paints the top row, 2 the two right columns, 4 the bottom row and 8 the two left
  // columns. All are white except the left border's inner grey column, and a given colour replaces
  // both. With all four bits set, the top and bottom rows stay white over the left grey column.
  const border_case cases[] = {
      {1, false, {"wwwww", ".....", ".....", "....."}},
      {4, true, {".....", ".....", ".....", "ccccc"}},
      {2, false, {"...ww", "...ww", "...ww", "...ww"}},
      {8, false, {"wg...", "wg...", "wg...", "wg..."}},
      {8, true, {"cc...", "cc...", "cc...", "cc..."}},
      {15, false, {"wwwww", "wg.ww", "wg.ww", "wwwww"}},
      {0, false, {".....", ".....", ".....", "....."}},
  };
  for (const border_case& c : cases) {
    vexa_bitmap b(5, 4);
    b.Clear(kBlack);
    b.DrawBorderLines(c.flags, c.with_color ? &given : nullptr);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        const char e = c.rows[y][x];
        const vexa_color expected = e == 'w' ? vexa_color{255, 255, 255}
                                    : e == 'g' ? vexa_color{128, 128, 128}
                                    : e == 'c' ? given
                                               : kBlack;
        EXPECT_TRUE(same_pixel(b.pixel(x, y), opaque(expected))) << "flags " << c.flags << " at " << x << "," << y;
      }
    }
  }
}

TEST(BitmapBorders, RoundedFrameHasBlackCorners) {
  const vexa_color frame{9, 200, 9};
  // Corners are expected black, not untouched, and the inside keeps the grey from Clear.
  const std::vector<std::string> rows = {".ccc.", "c...c", "c...c", ".ccc."};
  vexa_bitmap b(5, 4);
  b.Clear(vexa_color{50, 50, 50});
  b.DrawRoundedFrame(frame);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool corner = (x == 0 || x == 4) && (y == 0 || y == 3);
      const vexa_color expected = corner ? kBlack : rows[y][x] == 'c' ? frame : vexa_color{50, 50, 50};
      EXPECT_TRUE(same_pixel(b.pixel(x, y), opaque(expected))) << x << "," << y;
    }
  }
  // The single pixel is every corner, so it turns black though cleared to the frame colour.
  vexa_bitmap tiny(1, 1);
  tiny.Clear(frame);
  tiny.DrawRoundedFrame(frame);
  EXPECT_TRUE(same_pixel(tiny.pixel(0, 0), opaque(kBlack)));
}

}  // namespace
