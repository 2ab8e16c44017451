#include <gtest/gtest.h>

#include "core/vexa_tick_timer.h"
#include "tests/automap/bitmap_probe.h"
#include "tests/display/textctrl_fixture.h"

namespace {

const vexa_color kWhite{255, 255, 255};
const vexa_color kGrey{128, 128, 128};
const vexa_color kBlack{0, 0, 0};

TEST(TextctrlRender, BorderTurnsToItsLockedColoursWhileScrollLocked) {
  textctrl_under_test t(100, 60);
  t.ctrl.set_border_enabled(1);
  t.append_numbered(20);
  t.ctrl.render(t.bitmap);
  // The border runs round the text area, left of the 10-pixel scroll bar.
  const int right = 100 - 10 - 1;
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(0, 30), opaque(kWhite)));
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(right, 30), opaque(kWhite)));
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(1, 30), opaque(kGrey)));
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(50, 58), opaque(kGrey)));

  t.ctrl.scroll_up(1);
  t.ctrl.render(t.bitmap);
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(0, 30), opaque(vexa_color{255, 0, 0})));
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(right, 0), opaque(vexa_color{255, 0, 0})));
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(1, 30), opaque(vexa_color{192, 0, 0})));

  t.ctrl.show_scrollbar(0);
  t.ctrl.render(t.bitmap);
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(99, 30), opaque(kWhite)));
}

// Rows are whole: between the top border and the first row that fits under
// it nothing is drawn, however the height divides into rows.
TEST(TextctrlRender, NoRowIsCutByTheTopBorder) {
  for (int height : {61, 65, 69}) {
    textctrl_under_test t(100, height);
    t.ctrl.set_border_enabled(1);
    t.append_numbered(20);
    t.ctrl.render(t.bitmap);
    const int inset = 2;  // the default border: outer and inner, one pixel each
    const int bottom_row_y = height - kRow - inset - 1;
    const int top_row_y = bottom_row_y - ((bottom_row_y - inset) / kRow) * kRow;
    for (int y = inset; y < top_row_y; ++y) {
      for (int x = inset; x < 80; ++x) {
        ASSERT_TRUE(same_pixel(t.bitmap.pixel(x, y), opaque(kBlack))) << "height " << height << " at " << x << "," << y;
      }
    }
    bool inked = false;
    for (int x = inset; x < 80; ++x) inked |= t.bitmap.pixel(x, top_row_y + 5).green != 0;
    EXPECT_TRUE(inked) << "the top whole row is drawn, height " << height;
  }
}

TEST(TextctrlRender, SecondPaintClearsOnlyWhatTheFirstDrew) {
  textctrl_under_test t(200, 50);
  t.ctrl.append_text("aaaa\nbb");
  t.ctrl.render(t.bitmap);
  bool inked = false;
  for (int x = 0; x < 20; ++x) inked |= t.bitmap.pixel(x, 43).green != 0;
  ASSERT_TRUE(inked);
  // Pixels the control never drew are left alone by the next paint.
  const vexa_color marker{1, 2, 3};
  t.bitmap.DrawPixel(150, 45, marker);
  t.bitmap.DrawPixel(fake_width("bb") + 1, 43, marker);
  t.ctrl.clear();
  t.ctrl.render(t.bitmap);
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(150, 45), opaque(marker)));
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(fake_width("bb") + 1, 43), opaque(marker)));
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < fake_width("aaaa"); ++x) {
      if (x == fake_width("bb") + 1 && y == 43) continue;
      ASSERT_TRUE(same_pixel(t.bitmap.pixel(x, y), opaque(kBlack))) << x << "," << y;
    }
  }
}

// A control painted many times shows exactly what a new control with the
// same text and position shows on its first paint.
struct repaint_case {
  const char* name;
  int compact_before;
  int compact_after;
};

class RepaintMatchesFreshPaint : public ::testing::TestWithParam<repaint_case> {};

TEST_P(RepaintMatchesFreshPaint, AfterScrollingAndFontChanges) {
  const repaint_case& c = GetParam();
  textctrl_under_test painted(160, 100, c.compact_before);
  painted.append_numbered(40);
  painted.ctrl.append_text("wide wide wide wide wide");
  painted.ctrl.render(painted.bitmap);
  painted.ctrl.set_font(fake_font(), c.compact_after);
  painted.ctrl.render(painted.bitmap);
  for (int step = 0; step < 3; ++step) {
    painted.ctrl.scroll_up(1);
    painted.ctrl.render(painted.bitmap);
  }

  textctrl_under_test fresh(160, 100, c.compact_after);
  fresh.append_numbered(40);
  fresh.ctrl.append_text("wide wide wide wide wide");
  for (int step = 0; step < 3; ++step) fresh.ctrl.scroll_up(1);
  ASSERT_EQ(painted.ctrl.display_pos(), fresh.ctrl.display_pos());
  fresh.ctrl.render(fresh.bitmap);
  EXPECT_TRUE(same_bitmap(painted.bitmap, fresh.bitmap));
}

// Compact rows are one pixel shorter than the glyphs, which reach into the
// row below; a changed line height moves every row.
INSTANTIATE_TEST_SUITE_P(Fonts, RepaintMatchesFreshPaint,
                         ::testing::Values(repaint_case{"normal", 0, 0}, repaint_case{"compact", 1, 1},
                                           repaint_case{"to_compact", 0, 1}, repaint_case{"from_compact", 1, 0}),
                         [](const ::testing::TestParamInfo<repaint_case>& p) { return std::string(p.param.name); });

TEST(TextctrlRender, BitmapTallerThanTheClientAreaStaysInItsRows) {
  textctrl_under_test t(100, 30);
  t.append_numbered(50);
  vexa_bitmap tall(100, 300);
  t.ctrl.render(tall);
  t.ctrl.scroll_up(1);
  t.ctrl.render(tall);
  EXPECT_EQ(t.ctrl.display_pos(), 49);
}

TEST(TextctrlRender, SelectedCharactersGetTheSelectionBackground) {
  textctrl_under_test t(200, 30);
  t.ctrl.append_text("abc");
  vexa_mouse_event e{vexa_mouse_event::left_down, 0, 25, true, false, false, 0, 0};
  t.ctrl.mouse(e);
  e.kind = vexa_mouse_event::motion;
  e.x = fake_width("ab") - 1;  // on the 'b'
  t.ctrl.mouse(e);
  t.ctrl.render(t.bitmap);
  // Row 0 is drawn at y = 30 - 10 - 1 = 19; the selection is opaque, so its
  // uncovered pixels show 64,64,64, and the unselected 'c' does not.
  bool grey_in_b = false;
  bool grey_in_c = false;
  for (int y = 19; y < 29; ++y) {
    for (int x = 0; x < fake_width("abc"); ++x) {
      const bool grey = same_pixel(t.bitmap.pixel(x, y), opaque(vexa_color{64, 64, 64}));
      if (x < fake_width("ab")) grey_in_b |= grey;
      else grey_in_c |= grey;
    }
  }
  EXPECT_TRUE(grey_in_b);
  EXPECT_FALSE(grey_in_c);
}

TEST(TextctrlRender, FrameFlashBlinksAndReturnsToTheDefaultBorder) {
  textctrl_under_test t(100, 60);
  t.ctrl.set_border_enabled(1);
  t.ctrl.flash_frame();
  vexa_color seen[20];
  for (int tick = 0; tick < 20; ++tick) {
    vexa_tick_timer::advance_all(200);
    t.ctrl.render(t.bitmap);
    const vexa_pixel p = t.bitmap.pixel(1, 30);
    seen[tick] = vexa_color{p.red, p.green, p.blue};
  }
  EXPECT_TRUE(same_pixel(opaque(seen[0]), opaque(kBlack)));
  EXPECT_TRUE(same_pixel(opaque(seen[1]), opaque(kWhite)));
  EXPECT_TRUE(same_pixel(opaque(seen[18]), opaque(kBlack)));
  // The last tick puts the default style back: white outer, grey inner.
  EXPECT_TRUE(same_pixel(opaque(seen[19]), opaque(kGrey)));
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(0, 30), opaque(kWhite)));
  vexa_tick_timer::advance_all(200);
}

}  // namespace
