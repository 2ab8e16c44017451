// Where the gauge pane puts its bars and texts for each size and set of bars.
// The fake font's sample texts measure (formats 0, 1, 2): health 91, 81, 57;
// mana 99, 79, 55; movement 100, 82, 58; experience 47, 38, 38.
#include <gtest/gtest.h>

#include "display/vexa_status_display_layout.h"
#include "tests/display/status_display_fixture.h"

namespace {

// The flags are health bars, enemy bar and experience, in the order the names here use; health and
// experience without the enemy bar give four columns.
const vexa_gauge_shown kVitalsAndExp{true, false, true};
const vexa_gauge_shown kVitalsOnly{true, false, false};
const vexa_gauge_shown kAll{true, true, true};

TEST(status_display_layout, TextFormatShortensAsTheWindowNarrows) {
  struct row {
    vexa_gauge_shown shown;
    int width;
    int format;
    int bar_width;
  };
  // Samples are sums of the header's text widths for a format, e.g. 337 = 91 + 99 + 100 + 47. At
  // width 550, format 0 would give (550 - 337 - 20) / 4 = 48, not above 55, so format 1 is taken
  // with (550 - 280 - 20) / 4 = 62. Format 3 has no texts. At width 100 the row expects 15, not
  // (100 - 50) / 4 = 12.
  const row rows[] = {
      // Four columns: bar width (W - samples - 20) / 4 must exceed W / 10.
      {kVitalsAndExp, 780, 0, (780 - 337 - 20) / 4},
      {kVitalsAndExp, 550, 1, (550 - 280 - 20) / 4},
      {kVitalsAndExp, 450, 2, (450 - 208 - 20) / 4},
      {kVitalsAndExp, 300, 3, (300 - 50) / 4},
      {kVitalsAndExp, 100, 3, 15},
      // Three columns: (W - samples - 20) / 3 must exceed W / 7.
      {kVitalsOnly, 600, 0, (600 - 290 - 20) / 3},
      {kVitalsOnly, 500, 1, (500 - 242 - 20) / 3},
      {kVitalsOnly, 400, 2, (400 - 170 - 20) / 3},
      {kVitalsOnly, 300, 3, (300 - 50) / 3},
      {kAll, 600, 0, (600 - 290 - 20) / 3},
  };
  for (const row& r : rows) {
    // Height 40 and the fake font are fixed; the last argument is the format that the
    // experience-only case returns unchanged.
    const vexa_gauge_layout g = layout_gauges(r.width, 40, r.shown, &fake_font(), 0);
    EXPECT_EQ(g.text_format, r.format) << "width " << r.width;
    EXPECT_EQ(g.bar_width, r.bar_width) << "width " << r.width;
  }
}

// In format 0 each column starts after the previous bar and its sample text: hp at 10, mana 91
// past the hp bar, movement 99 past the mana bar. Without texts (width 300) the columns are one
// bar width plus 10 apart.
TEST(status_display_layout, ColumnsFollowEachBarAndItsText) {
  const vexa_gauge_layout four = layout_gauges(780, 40, kVitalsAndExp, &fake_font(), 0);
  const int w = four.bar_width;
  EXPECT_EQ(four.hp_x, 10);
  EXPECT_EQ(four.mana_x, 10 + w + 91);
  EXPECT_EQ(four.move_x, 10 + 2 * w + 91 + 99);
  EXPECT_EQ(four.exp_x, 10 + 3 * w + 91 + 99 + 100);

  const vexa_gauge_layout three = layout_gauges(780, 40, kAll, &fake_font(), 0);
  EXPECT_EQ(three.exp_x, three.move_x) << "experience shares the movement column on the enemy row";

  const vexa_gauge_layout bare = layout_gauges(300, 40, kVitalsAndExp, &fake_font(), 0);
  EXPECT_EQ(bare.mana_x, bare.bar_width + 20);
  EXPECT_EQ(bare.move_x, 2 * bare.bar_width + 30);
  EXPECT_EQ(bare.exp_x, 3 * bare.bar_width + 40);
  const vexa_gauge_layout bare_three = layout_gauges(300, 40, kVitalsOnly, &fake_font(), 0);
  EXPECT_EQ(bare_three.exp_x, bare_three.move_x);
}

// With only experience shown, the bar starts at 10 and takes 400 of 600 pixels, and its 20-pixel
// bar is centred in the 40-pixel height at y 10.
TEST(status_display_layout, OnlyExperienceTakesTwoThirdsAndKeepsTheFormat) {
  const vexa_gauge_shown exp_only{false, false, true};
  const vexa_gauge_layout g = layout_gauges(600, 40, exp_only, &fake_font(), 2);
  EXPECT_EQ(g.exp_x, 10);
  EXPECT_EQ(g.bar_width, 400);
  EXPECT_EQ(g.text_format, 2);
  EXPECT_EQ(g.row1_bar_y, 10);
}

// With enemy and health both shown, the 40 pixels split into two 20-pixel rows, each with a
// 10-pixel bar at y 5 or 25 and its text centred; otherwise one 20-pixel bar sits at y 10 and both
// rows share it.
TEST(status_display_layout, RowsSplitWhenEnemyAndHealthShow) {
  const int h = 40;
  const vexa_gauge_layout two = layout_gauges(780, h, kAll, &fake_font(), 0);
  const int text_height = two.text_height;
  EXPECT_GE(text_height, 10);
  EXPECT_EQ(two.bar_height, 10);
  EXPECT_EQ(two.row2_bar_y, 5);
  EXPECT_EQ(two.row2_text_y, (20 - text_height) / 2);
  EXPECT_EQ(two.row1_bar_y, 25);
  EXPECT_EQ(two.row1_text_y, 20 + (20 - text_height) / 2);

  const vexa_gauge_shown enemy_without_health{false, true, true};
  for (const vexa_gauge_shown& shown : {kVitalsAndExp, enemy_without_health}) {
    const vexa_gauge_layout one = layout_gauges(780, h, shown, &fake_font(), 0);
    EXPECT_EQ(one.bar_height, 20);
    EXPECT_EQ(one.row1_bar_y, 10);
    EXPECT_EQ(one.row2_bar_y, 10);
    EXPECT_EQ(one.row1_text_y, (40 - one.text_height) / 2);
    EXPECT_EQ(one.row2_text_y, one.row1_text_y);
  }
}

TEST(status_display_layout, TheShownTextsFollowTheFormat) {
  struct row {
    int width;
    const char* mana;  // null: no texts
  };
  // A fresh pane's mana is -1 of 1; format 2 drops the maximum, and format 3 at width 300 draws no
  // text.
  const row rows[] = {{780, " mana:  -1/1"}, {550, " mn:  -1/1"}, {450, " mn:  -1"}, {300, nullptr}};
  for (const row& r : rows) {
    gauges_under_test t(r.width, 40, 0, 1, 1);
    const vexa_bitmap& b = t.render();
    const vexa_gauge_layout& g = t.pane.layout();
    if (!r.mana) {
      // Scans the gap between the mana text's start and the movement column, one pixel in from
      // each end, on a row inside the text band.
      for (int x = t.after(g.mana_x) + 1; x < g.move_x - 1; ++x) {
        ASSERT_EQ(b.pixel(x, g.row1_text_y + 2).green, 0) << "no text at " << x;
      }
      continue;
    }
    EXPECT_TRUE(t.shows_text(r.mana, t.after(g.mana_x), g.row1_text_y)) << "width " << r.width;
  }
}

}  // namespace
