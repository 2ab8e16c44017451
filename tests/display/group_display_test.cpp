/*
 * Exercises vexa_group_display as a whole. update parses text into members, stopping at a blank or
 * bad line or at kMaxMembers. It lays those members out as rows sized from the font, and tells the
 * recording view about repaints and height changes. Further tests cover tooltips by row, placement
 * changes, a font swap and the helper that moves a pane's top edge when its height changes. The
 * fake font gives full rows 16 high and compact rows 9 high, and the expected positions are built
 * from those numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/display/group_display_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Two full members and one dash-marked member. The dash line goes into a second, compact section
// after the full rows.
const char* const kTwoFullOneDash = "100 120 50 80 90 90 Aldric\n40 40 10 10 5 5 Bryn\n5 9 0 0 1 1 -a-b-\n";

// Every line is a valid member with a numbered name, so the name of the last kept member shows
// where the list was cut.
std::string many_lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "10 10 10 10 10 10 Member" + std::to_string(i) + "\n";
  return text;
}

// Reading stops at the empty line, so "Hidden" after it never becomes a member.
TEST(GroupDisplay, UpdateListsEveryLineInOrderUntilAnEmptyLine) {
  group_display_under_test t;
  t.display.update("1 1 1 1 1 1 Aldric\n2 2 2 2 2 2 .wolf.\n\n3 3 3 3 3 3 Hidden\n");
  ASSERT_EQ(t.display.members().size(), 2u);
  EXPECT_EQ(t.display.members()[0].name, "Aldric");
  EXPECT_EQ(t.display.members()[1].name, "wolf");
}

// A bad line keeps the members read before it. When the first line is bad, update returns 0 and
// both members and rows are left empty.
TEST(GroupDisplay, BadLineEndsTheListAndBadFirstLineEmptiesIt) {
  group_display_under_test t;
  log_capture log(2);
  t.display.update("1 1 1 1 1 1 Aldric\n2 2 x 2 2 2 Bad\n3 3 3 3 3 3 After\n");
  ASSERT_EQ(t.display.members().size(), 1u);
  EXPECT_TRUE(log.contains("bad value at offset 2."));

  // The one-member height from the previous update; an emptied list must leave it unchanged.
  const int height = t.display.preferred_height();
  EXPECT_EQ(t.display.update("100 120 x 80 90 90 Aldric"), 0);
  EXPECT_TRUE(t.display.members().empty());
  EXPECT_TRUE(t.display.rows().empty());
  EXPECT_EQ(t.display.preferred_height(), height);
}

// A line that ends after its numbers used to take the next line's first word
// as its name, and the next line was then read again as a member of its own.
TEST(GroupDisplay, ShortLineTakesNothingFromTheNextLine) {
  group_display_under_test t;
  t.display.update("1 2 3 4 5 6\n7 8 9 10 11 12 Bob\n");
  // Each line becomes its own member: the first with an empty name, the second read from its own
  // start with hp 7.
  ASSERT_EQ(t.display.members().size(), 2u);
  EXPECT_EQ(t.display.members()[0].name, "");
  EXPECT_EQ(t.display.members()[1].hp, 7);
  EXPECT_EQ(t.display.members()[1].name, "Bob");

  // Three numbers on a line are a bad line, not the first half of a member.
  EXPECT_EQ(t.display.update("1 2 3\n4 5 6 7 8 9 Bob\n"), 0);
  EXPECT_TRUE(t.display.members().empty());
}

// 5000 lines are cut to kMaxMembers, so the last member kept is "Member63" and a warning is
// logged. The height is 64 × (16 + 1) + 1 = 1089. A list of exactly kMaxMembers lines logs
// nothing.
TEST(GroupDisplay, HugeListIsCutSoThePaneStaysScreenSized) {
  group_display_under_test t;
  log_capture log(2);
  t.display.update(many_lines(5000).c_str());
  ASSERT_EQ(t.display.members().size(), static_cast<size_t>(vexa_group_display::kMaxMembers));
  EXPECT_EQ(t.display.members().back().name, "Member63");
  EXPECT_EQ(t.display.preferred_height(), vexa_group_display::kMaxMembers * (kFakeTallRow + 1) + 1);
  EXPECT_TRUE(log.contains("more than 64 members"));

  log.clear();
  t.display.update(many_lines(vexa_group_display::kMaxMembers).c_str());
  EXPECT_EQ(t.display.members().size(), static_cast<size_t>(vexa_group_display::kMaxMembers));
  EXPECT_EQ(log.text(), "");
}

// Each full row takes its height plus one pixel, with one more pixel at the end. A compact section
// adds its rows the same way plus 7. For kTwoFullOneDash that is 2 × 17 + 10 + 7 = 51.
TEST(GroupDisplay, WantedHeightFromTheRowsOfTheFont) {
  struct height_case {
    const char* text;
    int height;
  };
  const height_case cases[] = {
      {"1 1 1 1 1 1 Aldric", (kFakeTallRow + 1) + 1},
      {"1 1 1 1 1 1 Aldric\n1 1 1 1 1 1 Bryn", 2 * (kFakeTallRow + 1) + 1},
      {"1 1 1 1 1 1 .wolf.", (kFakeShortRow + 1) + 7},
      {kTwoFullOneDash, 2 * (kFakeTallRow + 1) + (kFakeShortRow + 1) + 7},
  };
  for (const height_case& c : cases) {
    SCOPED_TRACE(c.text);
    group_display_under_test t;
    EXPECT_EQ(t.display.tall_row(), kFakeTallRow);
    EXPECT_EQ(t.display.short_row(), kFakeShortRow);
    t.display.update(c.text);
    EXPECT_EQ(t.display.preferred_height(), c.height);
  }
}

// Full rows start at y 1 and are 17 apart, so they end at 35. The compact section puts its
// separator at 36 and its first row at 38. A separator_y of -1 means no line is drawn.
TEST(GroupDisplay, SecondSectionStartsUnderASeparator) {
  group_display_under_test t;
  t.display.update(kTwoFullOneDash);
  const auto& rows = t.display.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].top, 1);
  EXPECT_EQ(rows[1].top, 1 + kFakeTallRow + 1);
  const int after_full = 1 + 2 * (kFakeTallRow + 1);
  EXPECT_EQ(rows[2].separator_y, after_full + 1);
  EXPECT_EQ(rows[2].top, after_full + 3);
  EXPECT_EQ(rows[2].height, kFakeShortRow);
  EXPECT_EQ(rows[0].separator_y, -1);
  EXPECT_EQ(rows[1].separator_y, -1);

  // With nothing before it the section still starts 3 pixels down, but
  // without a line.
  t.display.update("5 9 0 0 1 1 -a-b-\n5 9 0 0 1 1 -c-\n");
  EXPECT_EQ(t.display.rows()[0].separator_y, -1);
  EXPECT_EQ(t.display.rows()[0].top, 4);
  EXPECT_EQ(t.display.rows()[1].separator_y, -1);
}

// update returns 1 only when the preferred height changed. The view repaints only when the content
// differs, so identical text causes no repaint and a changed hp repaints but returns 0. clear
// repaints once, and clearing an empty list does nothing.
TEST(GroupDisplay, UpdateReportsHeightChangesAndRepaintsOnlyForChanges) {
  group_display_under_test t;
  t.view.repaints = 0;
  EXPECT_EQ(t.display.update("1 1 1 1 1 1 Aldric"), 1);
  EXPECT_EQ(t.view.height_changes, 1);
  EXPECT_EQ(t.view.repaints, 1);

  EXPECT_EQ(t.display.update("1 1 1 1 1 1 Aldric"), 0);
  EXPECT_EQ(t.view.repaints, 1);

  EXPECT_EQ(t.display.update("1 5 1 1 1 1 Aldric"), 0);
  EXPECT_EQ(t.view.repaints, 2);
  EXPECT_EQ(t.view.height_changes, 1);

  EXPECT_EQ(t.display.update("1 5 1 1 1 1 Aldric\n2 2 2 2 2 2 -x-"), 1);
  EXPECT_EQ(t.view.height_changes, 2);

  t.display.clear();
  EXPECT_TRUE(t.display.members().empty());
  EXPECT_EQ(t.view.repaints, 4);
  t.display.clear();
  EXPECT_EQ(t.view.repaints, 4);
}

// A glyph source whose every character is 6 wide and a chosen height and draws nothing, so row
// sizes can be checked for any glyph height.
class tall_glyphs : public vexa_glyph_source {
 public:
  explicit tall_glyphs(int height) : height_(height) {}
  void measure(char, int& w, int& h) const override {
    w = 6;
    h = height_;
  }
  void draw(char, vexa_bitmap&) const override {}

 private:
  int height_;
};

// With 20-high glyphs the rows become 34 and 18, giving 35 + 19 + 7 = 61. Rows are laid out again,
// so the second row starts at 36. With 3-high glyphs both row heights stay at least 1.
TEST(GroupDisplay, NewFontChangesRowsAndTheWantedHeight) {
  group_display_under_test t;
  t.display.update("1 1 1 1 1 1 Aldric\n1 1 1 1 1 1 .wolf.");
  const int changes = t.view.height_changes;

  const tall_glyphs twenty(20);
  const vexa_font big(twenty);
  t.display.set_font(big);
  EXPECT_EQ(t.display.tall_row(), 34);
  EXPECT_EQ(t.display.short_row(), 18);
  EXPECT_EQ(t.display.preferred_height(), 35 + 19 + 7);
  EXPECT_EQ(t.view.height_changes, changes + 1);
  EXPECT_EQ(t.display.rows()[1].top, 1 + 35);

  // Rows never shrink to nothing, however small the font.
  const tall_glyphs three(3);
  const vexa_font tiny(three);
  t.display.set_font(tiny);
  EXPECT_EQ(t.display.tall_row(), 1);
  EXPECT_EQ(t.display.short_row(), 1);
}

// Only y values inside a row name a member. In this layout y 0 is the frame, 17 is the gap between
// rows, 36 is the separator and 47 lies just past the compact row. Negative y also gives an empty
// tooltip.
TEST(GroupDisplay, TooltipNamesTheMemberUnderThePointer) {
  group_display_under_test t;
  t.display.update(kTwoFullOneDash);
  struct probe {
    int y;
    const char* tooltip;
  };
  const int separator = 1 + 2 * (kFakeTallRow + 1) + 1;
  const probe probes[] = {
      {0, ""},
      {1, "Status for group member 'Aldric'."},
      {kFakeTallRow, "Status for group member 'Aldric'."},
      {kFakeTallRow + 1, ""},
      {kFakeTallRow + 2, "Status for group member 'Bryn'."},
      {separator, ""},
      {separator + 2, "Status for group member 'a-b'."},
      {separator + 2 + kFakeShortRow, ""},
      {-5, ""},
  };
  for (const probe& p : probes) {
    SCOPED_TRACE(p.y);
    EXPECT_EQ(t.display.tooltip_at(p.y), p.tooltip);
  }
}

// Setting a new placement repaints once. Setting the same value again does not repaint, and 7 is
// ignored, leaving placement 2.
TEST(GroupDisplay, PlacementTakesOnlyItsTwoValues) {
  group_display_under_test t;
  t.view.repaints = 0;
  t.display.set_placement(2);
  EXPECT_EQ(t.display.placement(), 2);
  EXPECT_EQ(t.view.repaints, 1);
  t.display.set_placement(2);
  t.display.set_placement(7);
  EXPECT_EQ(t.display.placement(), 2);
  EXPECT_EQ(t.view.repaints, 1);
}

// Layouts 0 and 1 keep the pane's top edge. Layout 2 moves it by the height change: 100 − (51 −
// 35) = 84, and shrinking from 51 back to 35 returns it to 100.
TEST(GroupDisplay, LeftBottomLayoutGrowsThePaneUpwards) {
  struct resize_case {
    int layout;
    int top;
  };
  // A pane at y = 100, 35 high, that wants 51.
  const resize_case cases[] = {{0, 100}, {1, 100}, {2, 84}};
  for (const resize_case& c : cases) {
    EXPECT_EQ(vexa_group_display_top_after_resize(100, 35, 51, c.layout), c.top) << c.layout;
  }
  EXPECT_EQ(vexa_group_display_top_after_resize(84, 51, 35, 2), 100);
}

}  // namespace
