#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/automap/bitmap_probe.h"
#include "tests/display/textctrl_fixture.h"

namespace {

using lines_t = std::vector<std::string>;

// width is the pane width in pixels and lines are the expected rows. Text that ends in a newline
// gives one more empty row at the end.
struct wrap_case {
  const char* name;
  int width;
  const char* text;
  lines_t lines;
};

class Wrapping : public ::testing::TestWithParam<wrap_case> {};

// For long_word_is_cut at width 20, "aaa" runs to 15 px and the fourth 'a' reaches 20, so that 'a'
// starts a new row: ten a's become 3, 3, 3 and 1. For two_blanks_the_last_that_fits at width 45,
// "aa aa aa" runs to 40 and the next blank reaches 45, so the row breaks after the blank at 30,
// giving "aa aa " and "aa aa".
TEST_P(Wrapping, BreaksAtTheLastBlankThatFitsOrAtTheOverflowingCharacter) {
  const wrap_case& c = GetParam();
  textctrl_under_test t(c.width, 100);
  t.ctrl.append_text(c.text);
  EXPECT_EQ(t.lines(), c.lines);
}

// Fake widths: a 5, b 6, c 7, space 5. A row that exactly fills the pane
// breaks too: the running width only has to reach it.
INSTANTIATE_TEST_SUITE_P(
    Rules, Wrapping,
    ::testing::Values(
        // aaaa bbbb = 49, +space 54, +c 61 >= 60.
        wrap_case{"blank_stays_on_the_upper_line", 60, "aaaa bbbb cccc\n", {"aaaa bbbb ", "cccc", ""}},
        wrap_case{"long_word_is_cut", 20, "aaaaaaaaaa", {"aaa", "aaa", "aaa", "a"}},
        wrap_case{"first_glyph_wider_than_pane_stays_one_line", 4, "aaaa", {"aaaa"}},
        wrap_case{"fits", 100, "aaaa bbbb\nb", {"aaaa bbbb", "b"}},
        wrap_case{"colour_chunks_do_not_matter", 60, "aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}},
        wrap_case{"two_blanks_the_last_that_fits", 45, "aa aa aa aa", {"aa aa ", "aa aa"}}),
    [](const ::testing::TestParamInfo<wrap_case>& p) { return std::string(p.param.name); });

// A colour change between appends, and a word split across two appends ("bbbb c" then "ccc"),
// still wrap as one string. line_ended gives 0 for the row that was wrapped and 1 for the row
// ended by a newline.
TEST(TextctrlLayout, WrappingAcrossSeparatelyAppendedColourRuns) {
  textctrl_under_test t(60, 100);
  t.ctrl.append_text("aaaa ");
  t.ctrl.set_colors(vexa_color{255, 0, 0}, vexa_color{0, 0, 0});
  t.ctrl.append_text("bbbb c");
  t.ctrl.append_text("ccc\n");
  EXPECT_EQ(t.lines(), (lines_t{"aaaa bbbb ", "cccc", ""}));
  EXPECT_EQ(t.ctrl.line_ended(0), 0);
  EXPECT_EQ(t.ctrl.line_ended(1), 1);
}

// With wrapping off, ten a's (50 px) stay on one row even though the pane is 20 px wide.
TEST(TextctrlLayout, WrapOffKeepsLongLines) {
  textctrl_under_test t(20, 100);
  t.ctrl.set_linewrap(0);
  t.ctrl.append_text("aaaaaaaaaa\nb");
  EXPECT_EQ(t.lines(), (lines_t{"aaaaaaaaaa", "b"}));
}

TEST(TextctrlLayout, TabAdvancesToTheNextMultipleOfEight) {
  struct tab_case {
    std::vector<const char*> appends;
    const char* line;
  };
  // line_text returns each tab already expanded to spaces. A tab that starts on a multiple of
  // eight, as after "aaaaaaaa", still moves a full eight columns.
  const tab_case cases[] = {
      {{"a\tb"}, "a       b"},
      {{"aaaaaaaa\tb"}, "aaaaaaaa        b"},
      {{"a", "\tb"}, "a       b"},           // the column carries over appends
      {{"x\naa\tb"}, "aa      b"},           // and restarts after a newline
      {{"\t\tb"}, "                b"},
  };
  for (const tab_case& c : cases) {
    // The control is 2000 px wide so that no case wraps, and the last line holds all the expanded
    // text.
    textctrl_under_test t(2000, 100);
    for (const char* a : c.appends) t.ctrl.append_text(a);
    EXPECT_EQ(t.ctrl.line_text(t.ctrl.last_line()), c.line);
  }
}

// Newlines that come before any text are dropped only on a new control and after clear(). Blank
// lines after text is shown, including ones at the start of a later append, are kept. clear()
// leaves a single empty row.
TEST(TextctrlLayout, LeadingBlankLinesAreDroppedAfterConstructionAndClearOnly) {
  textctrl_under_test t(200, 100);
  t.ctrl.append_text("\n\nhello\n\nworld");
  t.ctrl.append_text("\n\nagain");
  const lines_t expected{"hello", "", "world", "", "again"};
  EXPECT_EQ(t.lines(), expected);
  t.ctrl.clear();
  EXPECT_EQ(t.lines(), lines_t{""});
  t.ctrl.append_text("\n\nhello\n\nworld");
  t.ctrl.append_text("\n\nagain");
  EXPECT_EQ(t.lines(), expected);
}

// Other bytes are stored as '.', a carriage return stays in its row and
// draws as nothing: each draws exactly as its stand-in, so what is measured
// is what is drawn.
TEST(TextctrlLayout, UnprintableBytesDrawLikeTheirStandIns) {
  struct stand_in_case {
    const char* appended;
    const char* drawn_like;
    const char* stored;
  };
  // stored is what line_text returns. drawn_like is ordinary text that must render the same
  // pixels, so "ab\rcd" is compared with "abcd".
  const stand_in_case cases[] = {
      {"caf\xe9\x01X", "caf..X", "caf..X"},
      {"ab\rcd\n", "abcd\n", "ab\rcd"},
      {"\x7f\xff\x1b[0m", "...[0m", "...[0m"},
  };
  // Both controls have the same size, so same_bitmap can compare them pixel for pixel.
  for (const stand_in_case& c : cases) {
    textctrl_under_test typed(200, 30);
    typed.ctrl.append_text(c.appended);
    textctrl_under_test plain(200, 30);
    plain.ctrl.append_text(c.drawn_like);
    EXPECT_EQ(typed.ctrl.line_text(0), c.stored);
    typed.ctrl.render(typed.bitmap);
    plain.ctrl.render(plain.bitmap);
    EXPECT_TRUE(same_bitmap(typed.bitmap, plain.bitmap)) << c.drawn_like;
  }
}

TEST(TextctrlLayout, OverlongSegmentContinuesInTheNextChunk) {
  textctrl_under_test t(200, 100);
  // With wrapping off, the 7001-character line comes back whole from line_text even though it
  // spans chunks.
  t.ctrl.set_linewrap(0);
  std::string text(7000, 'a');
  text += "b\nc";
  t.ctrl.append_text(text.c_str());
  EXPECT_EQ(t.ctrl.line_text(0), std::string(7000, 'a') + "b");
  EXPECT_EQ(t.ctrl.line_text(1), "c");
  // The same text wrapped: nothing lost at the seam between chunks.
  t.ctrl.set_linewrap(1);
  std::string joined;
  // After wrapping is turned on, the rows below last_line() all belong to the long line, because
  // last_line() is the row holding "c". Joining those rows must rebuild the long line exactly.
  for (int i = 0; i < t.ctrl.last_line(); ++i) joined += t.ctrl.line_text(i);
  EXPECT_EQ(joined, std::string(7000, 'a') + "b");
}

// Text is appended in two parts with a colour change between them and laid out at 300 px before
// shrinking to 70. It must still match a control built at 70 px. Requiring more than four rows
// shows that the narrower width really wrapped.
TEST(TextctrlLayout, ResizeRelaysOutLikeAFreshControlOfTheNewWidth) {
  const char* text = "The quick brown fox\njumps over the lazy dog and keeps running far away\n\nend";
  textctrl_under_test resized(300, 100);
  resized.ctrl.append_text("The quick brown fox\njumps over the ");
  resized.ctrl.set_colors(vexa_color{0, 255, 0}, vexa_color{0, 0, 0});
  resized.ctrl.append_text("lazy dog and keeps running far away\n\nend");
  resized.resize(70, 100);
  textctrl_under_test fresh(70, 100);
  fresh.ctrl.append_text(text);
  EXPECT_EQ(resized.lines(), fresh.lines());
  EXPECT_GT(fresh.ctrl.last_line(), 4);
  EXPECT_EQ(resized.ctrl.display_pos(), fresh.ctrl.last_line());
}

// Each on_resize only marks the layout stale, so the text appended afterwards adds no row and
// last_line() stays 0. layout_if_stale then does a single layout at the last width, 40.
TEST(TextctrlLayout, ResizesLayOutOnceWhenTheWindowAsks) {
  textctrl_under_test t(300, 100);
  t.ctrl.append_text("aaaa bbbb cccc dddd");
  ASSERT_EQ(t.ctrl.last_line(), 0);
  for (int w = 290; w >= 40; w -= 10) t.ctrl.on_resize(w, 100);
  t.ctrl.append_text(" eeee");  // stored while the layout is stale
  EXPECT_EQ(t.ctrl.last_line(), 0);
  t.ctrl.layout_if_stale();
  textctrl_under_test fresh(40, 100);
  fresh.ctrl.append_text("aaaa bbbb cccc dddd eeee");
  EXPECT_EQ(t.lines(), fresh.lines());
  EXPECT_GT(t.ctrl.last_line(), 0);
}

// The cell width of 7 comes from 'c', the widest fake glyph. The third constructor argument turns
// on compact rows, which are one pixel shorter than kRow.
TEST(TextctrlLayout, CellSizeIsTheWidestGlyphAndTheLineHeight) {
  textctrl_under_test t(100, 100);
  int w = 0, h = 0;
  t.ctrl.cell_size(w, h);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, kRow);
  textctrl_under_test compact(100, 100, 1);
  compact.ctrl.cell_size(w, h);
  EXPECT_EQ(h, kRow - 1);
}

}  // namespace
