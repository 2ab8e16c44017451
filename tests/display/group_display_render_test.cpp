#include <gtest/gtest.h>

#include <climits>

#include "display/vexa_group_bar.h"
#include "display/vexa_group_display_render.h"
#include "tests/automap/bitmap_probe.h"
#include "tests/display/group_display_fixture.h"

namespace {

const vexa_color kBlack{0, 0, 0};
const vexa_color kAccent{48, 144, 192};
const vexa_color kHealthFill{160, 0, 0};
const vexa_color kHealthLine{255, 64, 128};
const vexa_color kManaFill{0, 64, 160};
const vexa_color kMoveFill{192, 192, 0};
const vexa_color kOutline{64, 64, 64};
const vexa_color kTrack{128, 128, 128};

vexa_group_display_settings style(int display, int inverted = 0) {
  vexa_group_display_settings s;
  s.group_status_display = display;
  s.group_status_inverted_bars = inverted;
  s.accent = kAccent;
  return s;
}

::testing::AssertionResult pixel_is(const vexa_bitmap& b, int x, int y, const vexa_color& c) {
  if (same_pixel(b.pixel(x, y), opaque(c))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << describe(b.pixel(x, y));
}

// Whether anything but black lies in the rectangle [x1, x2) x [y1, y2).
bool inked(const vexa_bitmap& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      if (!same_pixel(b.pixel(x, y), opaque(kBlack))) return true;
    }
  }
  return false;
}

TEST(GroupBar, FillLengthIsClampedAndNeverOverflows) {
  struct fill_case {
    int value, maximum, width, length;
  };
  const fill_case cases[] = {
      {50, 100, 64, 32},
      {100, 100, 64, 64},
      {150, 100, 64, 64},
      {-5, 100, 64, 0},
      {5, 0, 64, 64},
      {1, -3, 10, 10},
      {INT_MAX, 1, 64, 64},
      {INT_MAX, INT_MAX, 64, 64},
      {INT_MAX - 1, INT_MAX, 1000, 999},
      {INT_MIN, 1, 64, 0},
  };
  for (const fill_case& c : cases) {
    EXPECT_EQ(group_bar_fill_length(c.value, c.maximum, c.width), c.length)
        << c.value << "/" << c.maximum << " of " << c.width;
  }
}

// Pane 160 wide: a row 158 wide, stacked bars 64 wide from x = 4. Row 1 is
// 16 high: health at y 3-6, mana at 8-11, movement at 13-16.
TEST(GroupDisplayRender, StackedBarsFillByPlacementAndInversion) {
  struct bar_case {
    int placement, inverted;
    vexa_color left_half, right_half;  // of the half-full mana bar
    int moving_end;
    int outline_x;
  };
  const bar_case cases[] = {
      {1, 0, kManaFill, kBlack, 35, 3},
      {1, 1, kBlack, kManaFill, 36, 3},
      {2, 0, kBlack, kManaFill, 36, 68},
      {2, 1, kManaFill, kBlack, 35, 68},
  };
  for (const bar_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "placement " << c.placement << " inverted " << c.inverted);
    group_display_under_test t;
    t.display.set_placement(c.placement);
    vexa_bitmap b = t.bitmap_after_update("100 100 50 100 0 100 Aldric");
    render_group_display(b, t.display, style(1, c.inverted));
    EXPECT_TRUE(pixel_is(b, 20, 10, c.left_half));
    EXPECT_TRUE(pixel_is(b, 50, 10, c.right_half));
    EXPECT_TRUE(pixel_is(b, c.moving_end, 8, kBlack));
    EXPECT_TRUE(pixel_is(b, c.outline_x, 10, kOutline));
    EXPECT_TRUE(pixel_is(b, 20, 12, kOutline));  // along the bottom
    // Full health and no movement: inverted, health shows nothing missing
    // and movement is all missing.
    EXPECT_TRUE(pixel_is(b, 30, 5, c.inverted ? kBlack : kHealthFill));
    EXPECT_TRUE(pixel_is(b, 30, 3, c.inverted ? kBlack : kHealthLine));
    EXPECT_TRUE(pixel_is(b, 30, 15, c.inverted ? kMoveFill : kBlack));
    EXPECT_TRUE(pixel_is(b, c.outline_x, 15, kOutline));
  }
}

// Thin bars: 48 wide at x = 4, 55 and 106, 4 high from y = 11 in row 1, a
// grey track through their middle and grey ends; the name on the row's top.
TEST(GroupDisplayRender, ThinBarsSitSideBySideUnderTheName) {
  group_display_under_test t;
  vexa_bitmap b = t.bitmap_after_update("100 100 0 100 50 100 Aldric");
  render_group_display(b, t.display, style(2));
  EXPECT_TRUE(pixel_is(b, 20, 12, kHealthFill));
  EXPECT_TRUE(pixel_is(b, 20, 11, kHealthLine));
  EXPECT_TRUE(pixel_is(b, 70, 13, kTrack));  // empty mana
  EXPECT_TRUE(pixel_is(b, 70, 12, kBlack));
  EXPECT_TRUE(pixel_is(b, 54, 11, kTrack));   // the mana bar's left end
  EXPECT_TRUE(pixel_is(b, 103, 14, kTrack));  // and its right end
  EXPECT_TRUE(pixel_is(b, 110, 12, kMoveFill));
  EXPECT_TRUE(pixel_is(b, 140, 12, kBlack));
  EXPECT_TRUE(pixel_is(b, 140, 13, kTrack));
}

TEST(GroupDisplayRender, CompactEntryHasHealthAboveMovement) {
  group_display_under_test t;
  // Row 1 is 9 high: health at y 2-4, movement at 6-8.
  vexa_bitmap b = t.bitmap_after_update("20 20 50 50 30 30 .wolf.");
  render_group_display(b, t.display, style(2));
  EXPECT_TRUE(pixel_is(b, 10, 3, kHealthFill));
  EXPECT_TRUE(pixel_is(b, 10, 7, kMoveFill));
  EXPECT_TRUE(pixel_is(b, 10, 5, kOutline));
  // Thin style: bars 48 wide, the name after them.
  EXPECT_TRUE(pixel_is(b, 51, 3, kHealthFill));
  EXPECT_TRUE(pixel_is(b, 52, 3, kBlack));
}

// Where the name goes, by style, entry and placement: somewhere in the
// inked span of x, and nothing in the clear span (rows y1 to y2, clear of
// the bars).
TEST(GroupDisplayRender, NamePlacement) {
  struct name_case {
    const char* what;
    const char* line;
    int display, placement;
    int inked_x1, inked_x2, clear_x1, clear_x2, y1, y2;
  };
  const name_case cases[] = {
      {"stacked: after the bars", "1 1 1 1 1 1 Aldric", 1, 1, 70, 110, 110, 158, 1, 17},
      {"stacked over the text: still after the bars", "1 1 1 1 1 1 Aldric", 1, 2, 70, 110, 110, 158, 1, 17},
      {"thin: at the left on the row's top", "1 1 1 1 1 1 Aldric", 2, 1, 3, 30, 60, 157, 1, 10},
      {"thin over the text: right-aligned", "1 1 1 1 1 1 Aldric", 2, 2, 130, 157, 2, 100, 1, 10},
      {"compact: after the bars", "1 1 1 1 1 1 .wolf.", 2, 1, 54, 80, 100, 158, 1, 10},
      {"compact over the text: right-aligned", "1 1 1 1 1 1 .wolf.", 2, 2, 130, 157, 54, 100, 1, 10},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(c.what);
    group_display_under_test t;
    t.display.set_placement(c.placement);
    vexa_bitmap b = t.bitmap_after_update(c.line);
    render_group_display(b, t.display, style(c.display));
    EXPECT_TRUE(inked(b, c.inked_x1, c.y1, c.inked_x2, c.y2));
    EXPECT_FALSE(inked(b, c.clear_x1, c.y1, c.clear_x2, c.y2));
  }
}

TEST(GroupDisplayRender, SeparatorAndFrameInTheAccent) {
  group_display_under_test t;
  vexa_bitmap b = t.bitmap_after_update("100 120 50 80 90 90 Aldric\n40 40 10 10 5 5 Bryn\n5 9 0 0 1 1 -a-b-\n");
  render_group_display(b, t.display, style(1));
  const int separator = 1 + 2 * (kFakeTallRow + 1) + 1;
  EXPECT_TRUE(pixel_is(b, 2, separator, kAccent));
  EXPECT_TRUE(pixel_is(b, 80, separator, kAccent));
  EXPECT_TRUE(pixel_is(b, 157, separator, kAccent));
  EXPECT_TRUE(pixel_is(b, 158, separator, kBlack));
  EXPECT_TRUE(pixel_is(b, 20, separator - 1, kBlack));
  EXPECT_TRUE(pixel_is(b, 20, separator + 1, kBlack));
  EXPECT_TRUE(pixel_is(b, 80, 0, kAccent));
  EXPECT_TRUE(pixel_is(b, 0, 9, kAccent));
  EXPECT_TRUE(pixel_is(b, 159, 9, kAccent));
  EXPECT_TRUE(pixel_is(b, 80, b.height() - 1, kAccent));
  EXPECT_TRUE(pixel_is(b, 0, 0, kBlack));
}

TEST(GroupDisplayRender, EmptyBarsAndEmptyListDrawOnlyTheFrame) {
  group_display_under_test t;
  vexa_bitmap b = t.bitmap_after_update("0 0 0 -4 0 0 Ghost", 40);
  render_group_display(b, t.display, style(1));
  EXPECT_FALSE(inked(b, 1, 1, 6, b.height() - 1));

  t.display.clear();
  vexa_bitmap empty(40, 1);
  render_group_display(empty, t.display, style(1));
  EXPECT_TRUE(pixel_is(empty, 0, 0, kBlack));
}

}  // namespace
