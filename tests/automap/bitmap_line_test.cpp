/*
 * Checks vexa_bitmap::DrawLine and DrawGradientLine pixel by pixel against two reference walks
 * written here. The walks use long long and cover the whole unclipped line; expected_from then
 * clips their pixels into a bitmap for same_bitmap. DrawLine must match the plain walk, whose
 * pixels do not depend on which end comes first. DrawGradientLine must match the gradient walk,
 * which starts at the first end. Lines with ends billions of pixels away must show the same
 * visible pixels as a short line of equal slope and phase.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "tests/automap/bitmap_probe.h"

namespace {

const vexa_color kBlack{0, 0, 0};
const vexa_color kRed{200, 10, 20};

struct line_pixel {
  long long x;
  long long y;
  vexa_color color;
};

// The plain walk, unclipped: along the major axis from its lower end, error
// from major / 2, minus the minor extent per pixel.
std::vector<line_pixel> reference_line(long long x1, long long y1, long long x2, long long y2) {
  if (x1 == x2 && y1 == y2) return {{x1, y1, kRed}};
  const bool x_major = std::llabs(x2 - x1) > std::llabs(y2 - y1);
  long long a1 = x_major ? x1 : y1, b1 = x_major ? y1 : x1;
  long long a2 = x_major ? x2 : y2, b2 = x_major ? y2 : x2;
  // Swapping both coordinates together makes the walk start from the lower end of the major axis,
  // so (14,6)-(1,1) gives the same pixels as (1,1)-(14,6).
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const long long major = a2 - a1, minor = std::llabs(b2 - b1);
  // Worked: (0,0)-(5,2) has major 5, minor 2 and error 2, giving (0,0) (1,0) (2,1) (3,1) (4,2)
  // (5,2); y steps each time error drops below zero.
  long long error = major / 2;
  long long b = b1;
  std::vector<line_pixel> out;
  for (long long a = a1; a <= a2; ++a) {
    out.push_back(x_major ? line_pixel{a, b, kRed} : line_pixel{b, a, kRed});
    error -= minor;
    if (error < 0) {
      b += b2 > b1 ? 1 : -1;
      error += major;
    }
  }
  return out;
}

// The gradient walk: from the first end to the second, error from
// -(major / 2), plus the minor extent per pixel, colour in 8.8 fixed point.
std::vector<line_pixel> reference_gradient(long long x1, long long y1, long long x2, long long y2, vexa_color c1,
                                           vexa_color c2) {
  const long long dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::llabs(dx) > std::llabs(dy);
  const long long major = x_major ? std::llabs(dx) : std::llabs(dy);
  const long long minor = x_major ? std::llabs(dy) : std::llabs(dx);
  // sa and sb point from the first end toward the second, so nothing is swapped and reversed ends
  // can give different pixels.
  const long long sa = (x_major ? dx : dy) < 0 ? -1 : 1, sb = (x_major ? dy : dx) < 0 ? -1 : 1;
  long long a = x_major ? x1 : y1, b = x_major ? y1 : x1;
  // steps counts pixels, so the last pixel, reached after major increments, stays one increment
  // short of c2.
  const long long steps = major + 1;
  const long long inc[3] = {(c2.red - c1.red) * 256 / steps, (c2.green - c1.green) * 256 / steps,
                            (c2.blue - c1.blue) * 256 / steps};
  long long v[3] = {c1.red * 256LL, c1.green * 256LL, c1.blue * 256LL};
  // Worked: (0,0)-(5,2) starts error at -2 and steps y at once, giving (0,0) (1,1) (2,1) (3,1)
  // (4,2) (5,2); at x 1 this differs from the plain walk.
  long long error = -(major / 2);
  std::vector<line_pixel> out;
  for (long long i = 0; i <= major; ++i) {
    const vexa_color c{static_cast<int>(v[0] / 256), static_cast<int>(v[1] / 256), static_cast<int>(v[2] / 256)};
    out.push_back(x_major ? line_pixel{a, b, c} : line_pixel{b, a, c});
    error += minor;
    if (error >= 0) {
      b += sb;
      error -= major;
    }
    a += sa;
    for (int k = 0; k < 3; ++k) v[k] += inc[k];
  }
  return out;
}

// Writes the reference pixels straight into a black bitmap with full alpha and drops those outside
// it, so the expected picture does not depend on the drawing code under test.
vexa_bitmap expected_from(const std::vector<line_pixel>& pixels, int width, int height) {
  vexa_bitmap b(width, height);
  b.Clear(kBlack);
  for (const line_pixel& p : pixels) {
    if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height) {
      b.row(static_cast<int>(p.y))[p.x] = opaque(p.color);
    }
  }
  return b;
}

struct line_case {
  int x1, y1, x2, y2;
};

// Every octant, steep and flat, reversed ends, single points, and ends off
// the bitmap on every side.
const line_case kLines[] = {
    {3, 3, 3, 3},     {0, 0, 15, 0},    {15, 2, 0, 2},    {4, 0, 4, 15},    {1, 1, 14, 6},   {14, 6, 1, 1},
    {1, 14, 13, 2},   {2, 1, 7, 14},    {7, 14, 2, 1},    {12, 1, 3, 13},   {0, 0, 15, 15},  {15, 0, 0, 15},
    {0, 0, 5, 2},     {0, 0, 2, 5},     {-7, -3, 20, 18}, {20, 18, -7, -3}, {-5, 9, 40, -2}, {8, -30, 3, 40},
    {-3, -3, -1, 20}, {16, 0, 30, 15},  {-100000, -37, 100000, 71},          {5, -70000, 9, 90001},
};

TEST(BitmapLine, FollowsTheWalkWithBothEndsIncluded) {
  for (const line_case& c : kLines) {
    vexa_bitmap b(16, 16);
    b.Clear(kBlack);
    b.DrawLine(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_TRUE(same_bitmap(b, expected_from(reference_line(c.x1, c.y1, c.x2, c.y2), 16, 16)))
        << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST(BitmapLine, KeepsAlpha) {
  vexa_bitmap b(4, 1);
  // The bitmap is not cleared, so this is the only alpha set; drawing must replace red, green and
  // blue and leave alpha at 9.
  b.row(0)[2].alpha = 9;
  b.DrawLine(0, 0, 3, 0, kRed);
  EXPECT_EQ(b.pixel(2, 0).alpha, 9);
  EXPECT_EQ(b.pixel(2, 0).red, 200);
}

// Ends billions of pixels away: no overflow, and the visible part is that of
// a short line with the same slope and phase.
TEST(BitmapLine, FarEndsDrawTheVisiblePartOnly) {
  struct far_case {
    int x1, y1, x2, y2;
    line_case same_inside;
  };
  // Differences between these ends, up to INT_MAX - INT_MIN = 2^32 - 1, do not fit in int.
  const far_case cases[] = {
      {-2000000000, 5, 2000000000, 5, {0, 5, 15, 5}},
      {-2000000000, -2000000000, 2000000000, 2000000000, {0, 0, 15, 15}},
      {-2000000000, -1000000000, 2000000000, 1000000000, {0, 0, 30, 15}},
      {2000000000, 1000000000, -2000000000, -1000000000, {0, 0, 30, 15}},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {-1, -1, 16, 16}},
  };
  for (const far_case& c : cases) {
    vexa_bitmap b(16, 16);
    b.Clear(kBlack);
    b.DrawLine(c.x1, c.y1, c.x2, c.y2, kRed);
    const vexa_bitmap expected = expected_from(
        reference_line(c.same_inside.x1, c.same_inside.y1, c.same_inside.x2, c.same_inside.y2), 16, 16);
    EXPECT_TRUE(same_bitmap(b, expected)) << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
  // The anti-diagonal of the whole int plane, x + y = -1, misses the bitmap.
  vexa_bitmap b(16, 16);
  b.Clear(kBlack);
  b.DrawLine(INT_MAX, INT_MIN, INT_MIN, INT_MAX, kRed);
  int drawn = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) drawn += b.pixel(x, y).red == 200;
  }
  EXPECT_EQ(drawn, 0);
}

TEST(BitmapGradientLine, WalksFromTheFirstEndWithOneStepPerPixel) {
  const vexa_color from{0, 255, 100};
  const vexa_color to{255, 0, 101};
  for (const line_case& c : kLines) {
    vexa_bitmap b(16, 16);
    b.Clear(kBlack);
    b.DrawGradientLine(c.x1, c.y1, c.x2, c.y2, from, to);
    EXPECT_TRUE(same_bitmap(b, expected_from(reference_gradient(c.x1, c.y1, c.x2, c.y2, from, to), 16, 16)))
        << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST(BitmapGradientLine, EndsOneStepShortOfTheSecondColour) {
  vexa_bitmap b(4, 1);
  b.DrawGradientLine(0, 0, 3, 0, vexa_color{0, 0, 0}, vexa_color{255, 100, 8});
  // Four steps of 255 * 256 / 4 = 16320, 6400 and 512.
  const int reds[] = {0, 63, 127, 191};
  const int greens[] = {0, 25, 50, 75};
  const int blues[] = {0, 2, 4, 6};
  for (int x = 0; x < 4; ++x) {
    EXPECT_TRUE(same_pixel(b.pixel(x, 0), vexa_pixel{static_cast<uint8_t>(reds[x]), static_cast<uint8_t>(greens[x]),
                                                     static_cast<uint8_t>(blues[x]), 255}))
        << x << ": " << describe(b.pixel(x, 0));
  }
  // One pixel gives major 0 and steps 1, and the first pixel always takes c1 unchanged.
  vexa_bitmap point(1, 1);
  point.DrawGradientLine(0, 0, 0, 0, vexa_color{9, 8, 7}, vexa_color{255, 255, 255});
  EXPECT_TRUE(same_pixel(point.pixel(0, 0), vexa_pixel{9, 8, 7, 255}));
}

TEST(BitmapGradientLine, FarEndsKeepTheirColourAndPhase) {
  // Colours change too slowly to show over a few billion pixels.
  vexa_bitmap b(16, 16);
  b.Clear(kBlack);
  b.DrawGradientLine(2000000000, 1000000000, -2000000000, -1000000000, kRed, vexa_color{0, 0, 0});
  // The increment 200 * 256 / 4000000001 truncates to 0, so every pixel stays kRed. The short line
  // runs in the far line's direction with the same slope.
  std::vector<line_pixel> expected = reference_gradient(30, 15, -30, -15, kRed, kRed);
  EXPECT_TRUE(same_bitmap(b, expected_from(expected, 16, 16)));

  b.Clear(kBlack);
  // Worked: major 6000 gives an increment of 65280 / 6001 = 10. The visible x 0 to 15 are steps
  // 3000 to 3015, so each channel reads 30000 / 256 = 117. y is 8 there, since the walk moves to 8
  // at step 1500 and to 9 only at 4500. Matching requires the clipped draw to count from the first
  // end.
  b.DrawGradientLine(-3000, 7, 3000, 9, vexa_color{0, 0, 0}, vexa_color{255, 255, 255});
  EXPECT_TRUE(same_bitmap(
      b, expected_from(reference_gradient(-3000, 7, 3000, 9, vexa_color{0, 0, 0}, vexa_color{255, 255, 255}), 16, 16)));
}

}  // namespace
