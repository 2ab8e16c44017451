// The review cursor over a scrollback pane: whole lines (wrapped or not),
// past lines with nothing to read, the pane scrolled and locked with it, and
// following the newest text again once the cursor comes back to it.
#include "display/vexa_scrollback_review.h"

#include <gtest/gtest.h>

#include <string>

#include "display/vexa_ansi_display.h"
#include "display/vexa_plain_text.h"
#include "tests/display/textctrl_fixture.h"

namespace {

using reading = vexa_scrollback_review::reading;

// Checks vexa_scrollback_review, which moves a reading cursor over a textctrl's lines and returns
// each line's text with an at_edge flag. Lines that its predicate rejects are skipped. has_words
// is that predicate here: an empty line, or one made only of spaces and hyphens, has nothing to
// read. The fixture is a ten-row pane 150 pixels wide, narrow enough for a long line to wrap. The
// tests check the pane's following state and display position as the cursor moves, and a last test
// checks plain_lines_of_tilde_text.
bool has_words(const std::string& line) { return line.find_first_not_of(" -") != std::string::npos; }

struct review_under_test : textctrl_under_test {
  // 150 pixels wide and ten rows high.
  review_under_test() : textctrl_under_test(150, 10 * kRow) {}
  void show(const char* text) {
    ctrl.append_text(text);
    // Laid out after each append, so the line and position queries see the new text at once.
    ctrl.layout_if_stale();
  }
  // Declared after the base class, so it is built with a ctrl that already exists.
  vexa_scrollback_review review{ctrl, has_words};
};

void expect_reading(const reading& got, const std::string& text, bool at_edge, const char* step) {
  EXPECT_EQ(got.text, text) << step;
  EXPECT_EQ(got.at_edge, at_edge) << step;
}

// Long enough to wrap over several rows of the 150-pixel pane.
const char kLong[] = "two is a long line that wraps over rows";

TEST(ScrollbackReview, MovesByWholeLinesPastEmptyOnesAndHoldsThePaneThere) {
  review_under_test t;
  t.show("one\n-----\n");
  t.show(kLong);
  t.show("\n\n   \nthree\n");
  ASSERT_GT(t.ctrl.last_line(), 6) << "the long line wraps";
  ASSERT_TRUE(t.ctrl.following());

  expect_reading(t.review.previous(), kLong, false, "previous from the newest line");
  EXPECT_FALSE(t.ctrl.following());
  const std::string bottom = t.ctrl.line_text(t.ctrl.display_pos());
  // sizeof kLong - 1 is the string's length, so substr takes a tail as long as the bottom row. The
  // line read must end exactly on the pane's bottom row.
  EXPECT_EQ(std::string(kLong).substr(sizeof kLong - 1 - bottom.size()), bottom)
      << "the line read ends at the pane's bottom row";
  // The hyphen rule counts as nothing to read, so it is skipped.
  expect_reading(t.review.previous(), "one", false, "past the rule");
  // At the first readable line, previous stays put and reports at_edge.
  expect_reading(t.review.previous(), "one", true, "the top");
  expect_reading(t.review.next(), kLong, false, "next");
  expect_reading(t.review.next(), "three", false, "the newest line again");
  // Reaching the newest readable line makes the pane follow the text again.
  EXPECT_TRUE(t.ctrl.following()) << "the pane follows the text again";
  expect_reading(t.review.next(), "three", true, "the bottom");

  t.review.previous();
  t.review.previous();
  // newest jumps there from anywhere and does not report at_edge.
  expect_reading(t.review.newest(), "three", false, "back to the newest");
  EXPECT_TRUE(t.ctrl.following());
}

// Near the top the pane shows its first page, as the scroll keys do; the
// cursor stays on its line all the same.
TEST(ScrollbackReview, NearTheTopThePaneShowsItsFirstPage) {
  review_under_test t;
  t.show("first\nsecond\n");
  for (int i = 0; i < 30; ++i) t.show(("more " + std::to_string(i) + "\n").c_str());
  for (int i = 0; i < 29; ++i) t.review.previous();
  expect_reading(t.review.previous(), "second", false, "second");
  // The pane does not scroll the line to its bottom here; it rests on its first page.
  EXPECT_EQ(t.ctrl.display_pos(), t.ctrl.visible_rows() - 1);
  expect_reading(t.review.previous(), "first", false, "first");
  expect_reading(t.review.next(), "second", false, "second again");
}

TEST(ScrollbackReview, TextArrivingWhileReviewingLeavesTheCursorWhereItIs) {
  review_under_test t;
  t.show("one\ntwo\nthree\n");
  expect_reading(t.review.previous(), "two", false, "previous");
  t.show("four\nfive");
  // New text arriving during review does not make the pane follow again.
  EXPECT_FALSE(t.ctrl.following());
  expect_reading(t.review.next(), "three", false, "next, past what came meanwhile");
  expect_reading(t.review.next(), "four", false, "next");
  // A line with no line feed yet counts as the newest line.
  expect_reading(t.review.next(), "five", false, "a line still open is the newest");
  EXPECT_TRUE(t.ctrl.following());
}

TEST(ScrollbackReview, ScrollingTheOtherWayMovesTheCursorToo) {
  review_under_test t;
  for (int i = 1; i <= 40; ++i) t.show(("line " + std::to_string(i) + "\n").c_str());
  t.review.previous();
  // Paging moves the cursor too: the next read is the line just above the pane's new bottom row.
  t.ctrl.page_up();
  const int bottom = t.ctrl.display_pos();
  const std::string shown = t.ctrl.line_text(bottom);
  const reading read = t.review.previous();
  EXPECT_EQ(read.text, t.ctrl.line_text(bottom - 1)) << "read from " << shown;
}

TEST(ScrollbackReview, AnEmptyPaneHasNothingToRead) {
  review_under_test t;
  t.show("----\n\n");
  // With nothing readable, both moves report at_edge with empty text, while newest reports empty
  // text without at_edge.
  expect_reading(t.review.previous(), "", true, "previous");
  expect_reading(t.review.next(), "", true, "next");
  expect_reading(t.review.newest(), "", false, "newest");
  EXPECT_EQ(vexa_scrollback_review::newest_line(t.ctrl, has_words), "");
  t.show("a word");
  EXPECT_EQ(vexa_scrollback_review::newest_line(t.ctrl, has_words), "a word");
}

TEST(PlainText, TildeCodesGoAndEveryLineComesBack) {
  // Each tilde with the letter after it is dropped, a doubled tilde gives one tilde, and each line
  // comes back as its own entry; empty text gives no lines.
  EXPECT_EQ(plain_lines_of_tilde_text("~YAldric~O: meet at ~~5~B\nat dusk"),
            (std::vector<std::string>{"Aldric: meet at ~5", "at dusk"}));
  EXPECT_TRUE(plain_lines_of_tilde_text("").empty());
}

}  // namespace
