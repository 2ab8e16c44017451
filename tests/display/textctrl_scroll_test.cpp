/*
 * Tests scrolling in the text control: following the newest line, the scroll lock, step limits,
 * the scroll bar, resizing, and a top-anchored popup that never locks. The fixture is a 200 × 50
 * pane holding twenty numbered, ended lines. Each test drives the control through scroll calls,
 * page keys, mouse events or the thumb, then checks display_pos, following, scroll_locked,
 * lock_changes and the calls recorded by the view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/display/textctrl_fixture.h"

namespace {

// The test expects a right-button press to release the lock and jump back to the newest line.
vexa_mouse_event right_click() {
  return vexa_mouse_event{vexa_mouse_event::right_down, 5, 5, false, false, true, 0, 0};
}

// One notch of 120 moves the view two lines: 120 scrolls up and -120 scrolls down.
vexa_mouse_event wheel(int rotation) {
  return vexa_mouse_event{vexa_mouse_event::wheel, 5, 5, false, false, false, rotation, 120};
}

// Five rows of ten pixels; twenty ended lines make the newest line 20.
class TextctrlScroll : public ::testing::Test {
 protected:
  TextctrlScroll() { t.append_numbered(20); }
  textctrl_under_test t{200, 50};
};

// The bar position 15 is the newest line, 20, minus the five rows shown. The thumb and page size
// both equal those five rows.
TEST_F(TextctrlScroll, NewTextFollowsTheNewestLine) {
  EXPECT_EQ(t.ctrl.last_line(), 20);
  EXPECT_EQ(t.ctrl.display_pos(), 20);
  EXPECT_EQ(t.ctrl.following(), 1);
  const auto& bar = t.view.last_scrollbar();
  EXPECT_EQ(bar.position, 15);
  EXPECT_EQ(bar.range, 20);
  EXPECT_EQ(bar.thumb_size, 5);
  EXPECT_EQ(bar.page_size, 5);
  // Set twice, one apart, so that the bar redraws.
  EXPECT_EQ(t.view.scrollbar_calls[t.view.scrollbar_calls.size() - 2].position, 14);
}

// lock_changes records each state the control reports: 0 when it locks and 1 when following starts
// again.
TEST_F(TextctrlScroll, ScrollingUpLocksAndNewTextLeavesTheViewStill) {
  t.ctrl.scroll_up(1);
  EXPECT_EQ(t.ctrl.display_pos(), 19);
  EXPECT_EQ(t.ctrl.following(), 0);
  EXPECT_EQ(t.ctrl.scroll_locked(), 1);
  EXPECT_EQ(t.ctrl.lock_changes, std::vector<int>{0});
  t.ctrl.append_text("more\nand more\n");
  EXPECT_EQ(t.ctrl.last_line(), 22);
  EXPECT_EQ(t.ctrl.display_pos(), 19);

  t.ctrl.mouse(right_click());
  EXPECT_EQ(t.ctrl.following(), 1);
  EXPECT_EQ(t.ctrl.scroll_locked(), 0);
  EXPECT_EQ(t.ctrl.display_pos(), 22);
  EXPECT_EQ(t.ctrl.lock_changes, (std::vector<int>{0, 1}));
}

// Moving down from 18 to 19 keeps the lock. Reaching 20, the newest line, releases it and reports
// 1.
TEST_F(TextctrlScroll, ReachingTheEndReleasesTheLock) {
  t.ctrl.scroll_up(2);
  EXPECT_EQ(t.ctrl.scroll_locked(), 1);
  for (int locked_after_step : {1, 0}) {
    t.ctrl.scroll_down(1);
    EXPECT_EQ(t.ctrl.scroll_locked(), locked_after_step);
  }
  EXPECT_EQ(t.ctrl.display_pos(), 20);
  EXPECT_EQ(t.ctrl.lock_changes, (std::vector<int>{0, 1}));
}

TEST_F(TextctrlScroll, StepsAreCappedAtHalfAPageAndStopAtTheTop) {
  t.ctrl.scroll_up(4);  // half of five rows is 2
  EXPECT_EQ(t.ctrl.display_pos(), 18);
  t.ctrl.page_up();
  EXPECT_EQ(t.ctrl.display_pos(), 16);
  t.ctrl.mouse(wheel(120));
  EXPECT_EQ(t.ctrl.display_pos(), 14);
  t.ctrl.mouse(wheel(-120));
  EXPECT_EQ(t.ctrl.display_pos(), 16);
  for (int i = 0; i < 20; ++i) t.ctrl.page_up();
  EXPECT_EQ(t.ctrl.display_pos(), 4);  // line 0 on the top row
  t.ctrl.page_down();
  EXPECT_EQ(t.ctrl.display_pos(), 6);
}

TEST_F(TextctrlScroll, ScrollBarThumbLocksAwayFromTheEnd) {
  t.ctrl.scrollbar_thumb(5);
  EXPECT_EQ(t.ctrl.display_pos(), 10);
  EXPECT_EQ(t.ctrl.scroll_locked(), 1);
  t.ctrl.scrollbar_thumb(15);
  EXPECT_EQ(t.ctrl.display_pos(), 20);
  EXPECT_EQ(t.ctrl.scroll_locked(), 0);
}

TEST_F(TextctrlScroll, ResizeReleasesTheLock) {
  t.ctrl.page_up();
  t.resize(200, 60);
  EXPECT_EQ(t.ctrl.following(), 1);
  EXPECT_EQ(t.ctrl.display_pos(), 20);
  EXPECT_TRUE(t.view.scrollbar_shown);
}

// With top anchoring, display_pos is the line on the top row, so it stays 0 as lines are added.
// Because locking is disabled, scrolling and the thumb never lock and lock_changes stays empty.
// The pixels are checked at y 3 on the top row and at y 45 on the bottom row.
TEST(TextctrlPopup, NeverLocksAndGrowsFromTheTop) {
  textctrl_under_test t(200, 50);
  t.ctrl.set_top_anchored(1);
  t.ctrl.set_lock_disabled(1);
  t.append_numbered(3);
  EXPECT_EQ(t.ctrl.display_pos(), 0);
  t.ctrl.render(t.bitmap);
  // "line 0" starts on the top row; the rows below the text stay empty.
  bool ink_on_top_row = false;
  for (int x = 0; x < 30; ++x) ink_on_top_row |= t.bitmap.pixel(x, 3).green != 0;
  EXPECT_TRUE(ink_on_top_row);
  for (int x = 0; x < 200; ++x) EXPECT_EQ(t.bitmap.pixel(x, 45).green, 0) << x;

  t.append_numbered(20);
  EXPECT_EQ(t.ctrl.display_pos(), 0);
  t.ctrl.scroll_down(1);
  EXPECT_EQ(t.ctrl.display_pos(), 1);
  t.ctrl.scrollbar_thumb(3);
  EXPECT_EQ(t.ctrl.display_pos(), 3);
  EXPECT_EQ(t.ctrl.following(), 1);
  EXPECT_EQ(t.ctrl.scroll_locked(), 0);
  EXPECT_TRUE(t.ctrl.lock_changes.empty());
}

}  // namespace
