// The scrollback's line limit: beyond it the oldest lines go a block at a
// time, and what the player is doing with the text kept goes on as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vexa_tick_timer.h"
#include "display/vexa_log_export.h"
#include "tests/display/ansi_stream_fixture.h"
#include "tests/display/textctrl_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// 400 x 50 pixels: five rows. A limit of 16 lines drops in blocks of 2.
class TextctrlLineLimit : public ::testing::Test {
 protected:
  TextctrlLineLimit() { t.ctrl.set_line_limit(16); }
  void TearDown() override { vexa_tick_timer::advance_all(60); }
  void add_line(const std::string& text) { t.ctrl.append_text((text + "\n").c_str()); }
  // The y of the row showing line (bottom-anchored).
  int row_of(int line) const { return 50 - 5 - (t.ctrl.display_pos() - line) * kRow; }

  textctrl_under_test t{400, 50};
};

TEST_F(TextctrlLineLimit, DropsTheOldestLinesInBlocksBeyondTheLimit) {
  ASSERT_EQ(vexa_textctrl::drop_block(16), 2);
  t.append_numbered(17);
  EXPECT_EQ(t.ctrl.kept_lines(), 17);
  EXPECT_EQ(t.ctrl.line_text(0), "line 0");
  add_line("line 17");  // 18 = 16 + a block: back to 16
  EXPECT_EQ(t.ctrl.kept_lines(), 16);
  EXPECT_EQ(t.ctrl.line_text(0), "line 2");
  EXPECT_EQ(t.ctrl.last_line(), 16);
  EXPECT_EQ(t.ctrl.line_text(15), "line 17");
  EXPECT_EQ(t.ctrl.display_pos(), t.ctrl.last_line());

  // Wrapped rows go with their line; a resize lays out what is kept.
  add_line(std::string(60, 'w') + " " + std::string(60, 'v'));
  add_line("line 19");
  EXPECT_EQ(t.ctrl.line_text(0), "line 4");
  t.resize(200, 50);
  EXPECT_EQ(t.ctrl.line_text(0), "line 4");
  EXPECT_EQ(t.ctrl.kept_lines(), 16);
}

TEST_F(TextctrlLineLimit, ALowerLimitDropsAtOnceAndNoLimitKeepsEverything) {
  t.append_numbered(16);
  t.ctrl.set_line_limit(4);
  EXPECT_EQ(t.ctrl.kept_lines(), 4);
  EXPECT_EQ(t.ctrl.line_text(0), "line 12");
  t.ctrl.set_line_limit(0);
  t.append_numbered(40);
  EXPECT_EQ(t.ctrl.kept_lines(), 44);
}

TEST_F(TextctrlLineLimit, TheScrollLockKeepsTheSameTextInView) {
  t.append_numbered(16);
  t.ctrl.scroll_up(2);
  ASSERT_EQ(t.ctrl.scroll_locked(), 1);
  const std::string viewed = t.ctrl.line_text(t.ctrl.display_pos());
  add_line("line 16");
  add_line("line 17");  // two lines dropped
  EXPECT_EQ(t.ctrl.line_text(0), "line 2");
  EXPECT_EQ(t.ctrl.line_text(t.ctrl.display_pos()), viewed);
  EXPECT_EQ(t.ctrl.scroll_locked(), 1);

  // Read back to the oldest line: once it is dropped the view holds the
  // oldest line kept.
  t.ctrl.set_display_pos(0);
  add_line("line 18");
  add_line("line 19");
  EXPECT_EQ(t.ctrl.display_pos(), 0);
  EXPECT_EQ(t.ctrl.line_text(0), "line 4");
  EXPECT_EQ(t.ctrl.scroll_locked(), 1);
  t.ctrl.unlock_scrolling();
  EXPECT_EQ(t.ctrl.line_text(t.ctrl.display_pos() - 1), "line 19");
}

TEST_F(TextctrlLineLimit, ASelectionKeepsItsTextAndOneDroppedWholeIsGone) {
  t.append_numbered(16);
  t.ctrl.scroll_up(20);  // the oldest lines in view
  t.ctrl.mouse(left(vexa_mouse_event::left_down, 0, row_of(3)));
  t.ctrl.mouse(left(vexa_mouse_event::motion, fake_width("line") - 1, row_of(4)));
  t.ctrl.mouse(left(vexa_mouse_event::left_up, fake_width("line") - 1, row_of(4)));
  ASSERT_EQ(t.view.last_clipboard(), L"line 3\r\nline");
  add_line("line 16");
  add_line("line 17");
  ASSERT_EQ(t.ctrl.line_text(0), "line 2");
  t.ctrl.copy_selection_to_clipboard();
  EXPECT_EQ(t.view.last_clipboard(), L"line 3\r\nline");
  EXPECT_EQ(t.ctrl.has_selection(), 1);

  add_line("line 18");
  add_line("line 19");  // "line 3" goes: the selection keeps what is left
  t.ctrl.copy_selection_to_clipboard();
  EXPECT_EQ(t.view.last_clipboard(), L"line");
  add_line("line 20");
  add_line("line 21");  // and now all of it
  EXPECT_EQ(t.ctrl.has_selection(), 0);
}

TEST_F(TextctrlLineLimit, AColourFlashRunsOnAcrossADrop) {
  t.append_numbered(17);
  t.ctrl.parse_colorflash("ff0000 000000 2");
  ASSERT_EQ(t.ctrl.flash_count(), 1);
  add_line("line 17");  // dropped
  EXPECT_EQ(t.ctrl.flash_count(), 1);
  EXPECT_EQ(recording_surface::hex(t.ctrl.current_background()), "ff0000");
  for (int i = 0; i < 5; ++i) vexa_tick_timer::advance_all(60);
  EXPECT_EQ(t.ctrl.flash_count(), 0);
  EXPECT_EQ(recording_surface::hex(t.ctrl.current_background()), "000000");
}

TEST_F(TextctrlLineLimit, AClickAfterADropOpensTheAddressShown) {
  for (int i = 0; i < 17; ++i) add_line("see www.site" + std::to_string(i) + ".org now");
  add_line("see www.site17.org now");  // two dropped
  ASSERT_EQ(t.ctrl.line_text(0), "see www.site2.org now");
  const int last = t.ctrl.last_line() - 1;
  t.ctrl.mouse(left(vexa_mouse_event::left_down, fake_width("see www.s"), row_of(last)));
  EXPECT_EQ(t.ctrl.urls, std::vector<std::string>{"www.site17.org"});
  EXPECT_EQ(t.view.last_clipboard(), L"www.site17.org");
}

TEST_F(TextctrlLineLimit, NothingIsDroppedWhileFrozen) {
  t.append_numbered(16);
  t.ctrl.freeze();
  t.append_numbered(10);
  EXPECT_EQ(t.ctrl.kept_lines(), 26);
  EXPECT_EQ(t.ctrl.line_text(0), "line 0");
  t.ctrl.thaw();
  EXPECT_EQ(t.ctrl.kept_lines(), 16);
  EXPECT_EQ(t.ctrl.line_text(15), "line 9");
  EXPECT_EQ(t.ctrl.display_pos(), t.ctrl.last_line());
}

// Log export saves what the display keeps, colours and all.
TEST_F(AnsiDisplayTest, ExportSavesWhatIsKept) {
  display.set_line_limit(8);
  for (int i = 0; i < 30; ++i) ansi("\x1b[31mred " + std::to_string(i) + "\x1b[0m plain\n");
  EXPECT_EQ(display.kept_lines(), 8);
  temp_dir dir;
  const std::string path = dir.file("kept.txt");
  ASSERT_EQ(render_plain_text(display, path.c_str()), kLogSaved);
  std::string expected;
  for (int i = 22; i < 30; ++i) expected += "red " + std::to_string(i) + " plain\n";
  EXPECT_EQ(read_file(path), expected);
  ASSERT_EQ(render_get_html_color(display, dir.file("kept.html").c_str()), kLogSaved);
  const std::string page = read_file(dir.file("kept.html"));
  EXPECT_NE(page.find("<span class=\"red\">red 22</span><span class=\"white\"> plain\n</span>"), std::string::npos);
  EXPECT_EQ(page.find("red 21"), std::string::npos);
}

}  // namespace
