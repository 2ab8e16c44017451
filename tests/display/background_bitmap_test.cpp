/*
 * These tests cover the background bitmap holder. They check that redraw sizes its bitmap in
 * 256-pixel steps, returns whether it drew, and leaves the bitmap matching the pattern for the
 * style and colours it was given. holds_pattern makes that check without re-deriving the pattern:
 * it renders the same style and colours into a new bitmap of equal size and compares the two. The
 * last test captures logging at two levels and checks that only an exact-size request with
 * unchanged themes logs the no-change message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "automap/vexa_bitmap.h"
#include "display/vexa_background_bitmap.h"
#include "tests/support/log_capture.h"

namespace {

// The first test picks kRed for theme 2 and kGrey otherwise, so a theme change there also changes
// the colours the pattern is drawn with.
const vexa_background_colors kRed{{80, 0, 0}, {56, 0, 0}, {32, 0, 0}};
const vexa_background_colors kGrey{{64, 64, 64}, {32, 32, 32}, {16, 16, 16}};

bool holds_pattern(const vexa_bitmap& b, int style, const vexa_background_colors& colors) {
  // The comparison covers red, green and blue only, so alpha differences are not caught here.
  vexa_bitmap fresh(b.width(), b.height());
  render_background_pattern(fresh, style, colors);
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const vexa_pixel p = b.pixel(x, y);
      const vexa_pixel q = fresh.pixel(x, y);
      if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
    }
  }
  return true;
}

// One window's life: each step is a client size and the style and theme it
// shows; the bitmap grows in 256-pixel steps, never shrinks, and is drawn
// again only when it grows or the style or theme changed.
TEST(BackgroundBitmap, GrowsInStepsAndRedrawsOnlyWhenItMust) {
  struct step {
    int width;
    int height;
    int style;
    int theme;
    int redrawn;
    int bitmap_width;
    int bitmap_height;
  };
  // Growing either way rounds both sides down to a step and adds one.
  const step steps[] = {
      {1000, 700, 2, 2, 1, 1024, 768},   {1100, 700, 2, 2, 1, 1280, 1024},  {500, 300, 2, 2, 0, 1280, 1024},
      {1279, 1023, 2, 2, 0, 1280, 1024}, {1280, 1024, 2, 2, 0, 1280, 1024}, {1280, 1025, 2, 2, 1, 1536, 1280},
      {800, 600, 4, 2, 1, 1536, 1280},   {800, 600, 4, 90, 1, 1536, 1280},  {800, 600, 4, 90, 0, 1536, 1280},
      {0, 0, 4, 90, 0, 1536, 1280},      {-5, -5, 4, 90, 0, 1536, 1280},    {1536, 1280, 4, 90, 0, 1536, 1280},
  };
  vexa_background_bitmap background;
  // No bitmap exists until the first redraw.
  EXPECT_EQ(background.bitmap(), nullptr);
  for (const step& s : steps) {
    const vexa_background_colors& colors = s.theme == 2 ? kRed : kGrey;
    // redraw returns 1 when it drew and 0 when it kept the old image. The table shows a style
    // change (2 to 4) or a theme change (2 to 90) redraws without growing, and a zero or negative
    // size keeps the bitmap. Growth trace for 1100 x 700: 1100 outgrows 1024, and 1100/256 = 4
    // plus one step gives 1280. The height also grows, from 768 (768/256 = 3, plus one) to 1024,
    // even though 700 fits.
    EXPECT_EQ(background.redraw(s.width, s.height, s.style, s.theme, colors), s.redrawn)
        << s.width << " x " << s.height << " style " << s.style << " theme " << s.theme;
    ASSERT_NE(background.bitmap(), nullptr);
    EXPECT_EQ(background.bitmap()->width(), s.bitmap_width) << s.width << " x " << s.height;
    EXPECT_EQ(background.bitmap()->height(), s.bitmap_height) << s.width << " x " << s.height;
    EXPECT_TRUE(holds_pattern(*background.bitmap(), s.style, colors)) << s.width << " x " << s.height;
  }
}

TEST(BackgroundBitmap, FirstBitmapForAnEmptyOrHugeClientArea) {
  struct size_case {
    int width;
    int height;
    int bitmap_width;
    int bitmap_height;
  };
  // First-call sizes: 0 and -3 give one step, 256, as does 255 (255/256 = 0, plus one). 256 gives
  // two steps, 512. INT_MAX on both sides ends in a 0 x 0 bitmap rather than no bitmap.
  for (const size_case c : {size_case{0, 0, 256, 256}, size_case{-3, 255, 256, 256}, size_case{256, 1, 512, 256},
                            size_case{INT_MAX, INT_MAX, 0, 0}}) {
    vexa_background_bitmap background;
    log_capture quiet(1);
    EXPECT_EQ(background.redraw(c.width, c.height, 1, 2, kRed), 1);
    ASSERT_NE(background.bitmap(), nullptr);
    EXPECT_EQ(background.bitmap()->width(), c.bitmap_width) << c.width << " x " << c.height;
    EXPECT_EQ(background.bitmap()->height(), c.bitmap_height) << c.width << " x " << c.height;
  }
}

TEST(BackgroundBitmap, ExactSizeWithTheSameThemesIsLoggedAsNoChange) {
  vexa_background_bitmap background;
  // 300 x 200 gives 512 x 256 (300/256 = 1 and 200/256 = 0, each plus one step), so the next call
  // asks for exactly the bitmap's size.
  background.redraw(300, 200, 3, 2, kRed);
  {
    log_capture quiet(1);
    EXPECT_EQ(background.redraw(512, 256, 3, 2, kRed), 0);
    // Under the level-1 capture the no-change call logs nothing.
    EXPECT_EQ(quiet.text(), "");
  }
  log_capture log(2);
  EXPECT_EQ(background.redraw(512, 256, 3, 2, kRed), 0);
  // A request smaller than the bitmap returns 0 too, but logs nothing. That is why the level-2
  // capture holds a single message after two calls.
  EXPECT_EQ(background.redraw(500, 256, 3, 2, kRed), 0);
  EXPECT_EQ(log.text(), "vexa_mw::redraw_background() - no change.\n");
}

}  // namespace
