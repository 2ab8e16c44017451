/*
 * Tests mouse selection in the text control and the clicks around it: wrapped rows, backward
 * drags, ends past the text, borders, scroll locking while dragging, timed scrolling above the
 * pane, lost capture, middle clicks, URL clicks and the log lines of the base hooks. In the
 * fixture, "aaaa bbbb cccc\ndd" lays out in a 60 × 50 pane as "aaaa bbbb ", "cccc" and "dd".
 * drag() presses, moves and releases at positions given as an x and a line; row_of turns each line
 * into a y. The selected text is read back from the clipboard that the view records.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/vexa_tick_timer.h"
#include "tests/display/textctrl_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// 60 pixels wide, five rows: "aaaa bbbb cccc" wraps after "bbbb ".
class TextctrlSelection : public ::testing::Test {
 protected:
  TextctrlSelection() { t.ctrl.append_text("aaaa bbbb cccc\ndd"); }
  void TearDown() override { vexa_tick_timer::advance_all(60); }
  // The y of the row showing line (bottom-anchored, newest at the bottom).
  int row_of(int line) const { return 50 - 5 - (t.ctrl.display_pos() - line) * kRow; }
  // Each step goes through mouse() in order. The copy happens during motion, as
  // DraggingASelectionLocksTheScroll shows, so the release only ends the drag.
  void drag(int x1, int line1, int x2, int line2) {
    t.ctrl.mouse(left(vexa_mouse_event::left_down, x1, row_of(line1)));
    t.ctrl.mouse(left(vexa_mouse_event::motion, x2, row_of(line2)));
    t.ctrl.mouse(left(vexa_mouse_event::left_up, x2, row_of(line2)));
  }
  textctrl_under_test t{60, 50};
};

// Wrapped rows join with no break, and only a real newline adds "\r\n". Releasing the button gives
// up the mouse capture.
TEST_F(TextctrlSelection, WrappedRowsJoinAndEndedLinesBreak) {
  ASSERT_EQ(t.lines(), (std::vector<std::string>{"aaaa bbbb ", "cccc", "dd"}));
  drag(0, 0, fake_width("dd") - 1, 2);
  EXPECT_EQ(t.view.last_clipboard(), L"aaaa bbbb cccc\r\ndd");
  EXPECT_EQ(t.ctrl.has_selection(), 1);
  EXPECT_FALSE(t.view.captured);
}

// The drag runs from inside the second 'c' back to x 6, inside the second 'a'. Both end characters
// are included, giving "aaa bbbb cc".
TEST_F(TextctrlSelection, DraggingBackwardsSelectsTheSameText) {
  drag(fake_width("cc") - 1, 1, fake_width("a") + 1, 0);
  EXPECT_EQ(t.view.last_clipboard(), L"aaa bbbb cc");
}

// x 59 lies past the 28 px of "cccc", so the selection ends on the last 'c'. On the "dd" row it
// ends on the second 'd'.
TEST_F(TextctrlSelection, AnEndPastTheTextStopsAtTheLastCharacter) {
  drag(fake_width("aaaa ") + 1, 0, 59, 1);
  EXPECT_EQ(t.view.last_clipboard(), L"bbbb cccc");
  drag(fake_width("d") + 1, 2, 59, 2);
  EXPECT_EQ(t.view.last_clipboard(), L"d");
}

// An x left of the pane on row 2 ends the selection after "cccc" on the row above, so neither a
// break nor 'd' is copied.
TEST_F(TextctrlSelection, LeftOfThePaneMeansTheEndOfTheRowAbove) {
  drag(0, 0, -5, 2);
  EXPECT_EQ(t.view.last_clipboard(), L"aaaa bbbb cccc");
}

// y 37 and y 46 are the top and bottom pixels of the bottom row. A release at x 2 + 5 + 1 lies
// inside the second 'b', so "bb" is copied at both heights.
TEST(TextctrlBorderedSelection, PointerFindsTheCharactersWhereTheyAreDrawn) {
  textctrl_under_test t(200, 50);
  t.ctrl.set_border_enabled(1);  // inset 2: the bottom row is drawn on y 37-46, from x 2
  t.ctrl.append_text("aaaa\nbbbb");
  for (int y : {37, 46}) {
    t.ctrl.mouse(left(vexa_mouse_event::left_down, 2, y));
    t.ctrl.mouse(left(vexa_mouse_event::left_up, 2 + fake_width("b") + 1, y));
    EXPECT_EQ(t.view.last_clipboard(), L"bb") << y;
  }
}

// The press captures the mouse but does not lock the view. The first motion that selects text
// locks it and copies "dd" before any release.
TEST_F(TextctrlSelection, DraggingASelectionLocksTheScroll) {
  t.ctrl.mouse(left(vexa_mouse_event::left_down, 0, row_of(2)));
  EXPECT_TRUE(t.view.captured);
  EXPECT_EQ(t.ctrl.following(), 1);
  t.ctrl.mouse(left(vexa_mouse_event::motion, 10, row_of(2)));
  EXPECT_EQ(t.ctrl.scroll_locked(), 1);
  EXPECT_EQ(t.view.last_clipboard(), L"dd");
}

// Dragging above the pane scrolls on each 60-tick timer step by at most half a page. Moving back
// inside stops the timer, and the selection stays in place.
TEST_F(TextctrlSelection, DraggingAboveThePaneScrollsUpOnTheTimer) {
  t.append_numbered(30);
  const int bottom = t.ctrl.display_pos();
  t.ctrl.mouse(left(vexa_mouse_event::left_down, 0, row_of(bottom)));
  t.ctrl.mouse(left(vexa_mouse_event::motion, 0, -50));  // drag speed 2 * -50 * 10 / 50 = -20
  vexa_tick_timer::advance_all(60);
  EXPECT_EQ(t.ctrl.display_pos(), bottom - 2);  // half a page per tick at most
  vexa_tick_timer::advance_all(60);
  EXPECT_EQ(t.ctrl.display_pos(), bottom - 4);
  t.ctrl.mouse(left(vexa_mouse_event::motion, 0, 25));  // back inside: the timer stops
  vexa_tick_timer::advance_all(60);
  vexa_tick_timer::advance_all(60);
  EXPECT_EQ(t.ctrl.display_pos(), bottom - 4);
  EXPECT_EQ(t.ctrl.has_selection(), 1);
}

// When capture is lost, the handler logs its name, copies the selection once more and then clears
// it.
TEST_F(TextctrlSelection, LostCaptureCopiesAndDropsTheSelection) {
  log_capture log;
  t.ctrl.mouse(left(vexa_mouse_event::left_down, 0, row_of(2)));
  t.ctrl.mouse(left(vexa_mouse_event::motion, 10, row_of(2)));
  const size_t copies = t.view.clipboard.size();
  t.ctrl.mouse_capture_lost();
  EXPECT_TRUE(log.contains("vexa_textctrl::mouse_capture_lost_handler()"));
  EXPECT_EQ(t.view.clipboard.size(), copies + 1);
  EXPECT_EQ(t.ctrl.has_selection(), 0);
}

// A middle press only counts a call to the middle-click hook and copies nothing.
TEST_F(TextctrlSelection, MiddleClickGoesToItsHook) {
  t.ctrl.mouse(vexa_mouse_event{vexa_mouse_event::middle_down, 5, 5, false, true, false, 0, 0});
  EXPECT_EQ(t.ctrl.middle_clicks, 1);
  EXPECT_TRUE(t.view.clipboard.empty());
}

// A press on the address opens it through the urls hook, copies it and selects it without
// capturing the mouse. The parentheses are kept and the trailing '.' is left out. Motion before
// the release is ignored, so only one copy is made; after the release a press captures as usual.
TEST(TextctrlUrlClick, OpensSelectsAndIgnoresTheMouseUntilRelease) {
  textctrl_under_test t(400, 30);
  t.ctrl.append_text("see www.abc.xy/x(y). now");
  const int x = fake_width("see www.a");
  t.ctrl.mouse(left(vexa_mouse_event::left_down, x, 25));
  EXPECT_EQ(t.ctrl.urls, std::vector<std::string>{"www.abc.xy/x(y)"});
  EXPECT_EQ(t.view.last_clipboard(), L"www.abc.xy/x(y)");
  EXPECT_EQ(t.ctrl.has_selection(), 1);
  EXPECT_FALSE(t.view.captured);
  t.ctrl.mouse(left(vexa_mouse_event::motion, 0, 25));
  EXPECT_EQ(t.view.clipboard.size(), 1u);
  t.ctrl.mouse(left(vexa_mouse_event::left_up, 0, 25));
  t.ctrl.mouse(left(vexa_mouse_event::left_down, 0, 25));
  EXPECT_TRUE(t.view.captured);  // an ordinary press again
}

TEST(TextctrlUrlClick, OffWhenHotlinkingIsOff) {
  textctrl_under_test t(400, 30);
  t.ctrl.append_text("see www.abc.xy now");
  // set_url_hotlinking is called on the class, not on this control. It is set back to 1 before any
  // expectation, so a failure here cannot leave hotlinking off for later tests.
  vexa_textctrl::set_url_hotlinking(0);
  t.ctrl.mouse(left(vexa_mouse_event::left_down, fake_width("see www.a"), 25));
  vexa_textctrl::set_url_hotlinking(1);
  EXPECT_TRUE(t.ctrl.urls.empty());
  EXPECT_TRUE(t.view.captured);
}

// A plain vexa_textctrl without the test subclass's overrides is used here. Its middle-click, URL
// and scroll-lock hooks only write to the log. set_font and on_resize come first so that the text
// is laid out and the press finds the address.
TEST(TextctrlHooks, BaseHooksOnlyLog) {
  log_capture log;
  recording_textctrl_view view;
  vexa_textctrl ctrl(view);
  ctrl.set_font(fake_font(), 0);
  ctrl.on_resize(400, 30);
  ctrl.append_text("www.abc.xy");
  ctrl.mouse(vexa_mouse_event{vexa_mouse_event::middle_down, 5, 5, false, true, false, 0, 0});
  ctrl.mouse(vexa_mouse_event{vexa_mouse_event::left_down, 5, 25, true, false, false, 0, 0});
  ctrl.append_text("\n1\n2\n3\n4\n");
  ctrl.scroll_up(1);
  EXPECT_TRUE(log.contains("vexa_textctrl::handle_middle_mouse_click() - no handler.\n"));
  EXPECT_TRUE(log.contains("vexa_textctrl::handle_url_click() - no handler.\n"));
  EXPECT_TRUE(log.contains("vexa_textctrl::notify_scroll_lock_change() - state 0, no handler.\n"));
}

}  // namespace
