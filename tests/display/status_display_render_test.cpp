// The gauge pane's pixels: bars, hundred marks, experience shades, the enemy
// bar and the texts, probed at a few points per case.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "tests/display/status_display_fixture.h"

namespace {

const vexa_color kWhite{255, 255, 255};
const vexa_color kBlack{0, 0, 0};
// A health bar uses the fill inside it and the line colour on the top and bottom rows of its
// filled part.
const vexa_color kHealthFill{128, 0, 0};
const vexa_color kHealthLine{255, 32, 32};
const vexa_color kManaFill{0, 64, 160};
const vexa_color kMoveFill{160, 160, 0};
// The enemy bar uses the same scheme as health in its own two colours.
const vexa_color kEnemyFill{128, 64, 32};
const vexa_color kEnemyLine{255, 128, 64};

// On failure the message gives the point and the colour found there.
#define EXPECT_PIXEL(bitmap, x, y, color) \
  EXPECT_TRUE(same_color((bitmap).pixel(x, y), color)) << "(" << (x) << "," << (y) << ") is " << rgb((bitmap).pixel(x, y))

TEST(status_display_render, BeforeAnyDataTheBarsAreEmptyAndHealthReadsMinusOne) {
  gauges_under_test t(780, 40, 0, 1, 1);
  const vexa_bitmap& b = t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  EXPECT_TRUE(t.shows_text(" hp:  -1/1", t.after(g.hp_x), g.row1_text_y));
  EXPECT_TRUE(t.shows_text(" move:  -1/1", t.after(g.move_x), g.row1_text_y));
  EXPECT_TRUE(t.shows_text(" exp: 0%", t.after(g.exp_x), g.row1_text_y));
  // An empty bar is black inside with a white middle row, and a white outline one pixel outside
  // each end.
  const int mid = g.row1_bar_y + g.bar_height / 2;
  for (int x : {g.hp_x, g.mana_x, g.move_x, g.exp_x}) {
    EXPECT_PIXEL(b, x + 2, g.row1_bar_y + 1, kBlack);
    EXPECT_PIXEL(b, x + 2, mid, kWhite);
    EXPECT_PIXEL(b, x - 1, g.row1_bar_y + 1, kWhite);
    EXPECT_PIXEL(b, x + g.bar_width, g.row1_bar_y + 1, kWhite);
  }
}

TEST(status_display_render, BarsFillTheirShareWithEdgeRowsAndARoundedEnd) {
  gauges_under_test t(780, 40, 0, 1, 1);
  t.pane.set_vitals(50, 100, 100, 100, 0, 100);
  const vexa_bitmap& b = t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  const int w = g.bar_width;
  const int y = g.row1_bar_y;
  const int h = g.bar_height;
  // With the 105-pixel bars of a 780-wide four-column pane, 50 of 100 fills 52 pixels; the probe
  // row y + 1 is inside the bar, just under the top line.
  const int half = 50 * w / 100;
  EXPECT_EQ(t.filled_length(g.hp_x, y, kHealthFill), half);
  EXPECT_PIXEL(b, g.hp_x + half - 1, y + 2, kHealthFill);
  EXPECT_PIXEL(b, g.hp_x + half, y + 2, kBlack);
  EXPECT_PIXEL(b, g.hp_x, y, kHealthLine);
  EXPECT_PIXEL(b, g.hp_x, y + h - 1, kHealthLine);
  // The last filled column leaves its top and bottom corners black, which rounds the end, while
  // the column before it keeps the line colour.
  EXPECT_PIXEL(b, g.hp_x + half - 1, y, kBlack);
  EXPECT_PIXEL(b, g.hp_x + half - 1, y + h - 1, kBlack);
  EXPECT_PIXEL(b, g.hp_x + half - 2, y, kHealthLine);

  EXPECT_EQ(t.filled_length(g.mana_x, y, kManaFill), w) << "full";
  EXPECT_PIXEL(b, g.mana_x + w - 1, y, vexa_color({64, 96, 255})) << "a full bar keeps its end";
  // A value of 0 leaves no filled run at all.
  EXPECT_EQ(t.filled_length(g.move_x, y, kMoveFill), 0) << "empty";
  EXPECT_TRUE(t.shows_text(" hp:  50/100", t.after(g.hp_x), g.row1_text_y));
}

TEST(status_display_render, HundredMarksAreDotsBelowTheValueAndTicksAbove) {
  gauges_under_test t(780, 40, 0, 1, 1);
  t.pane.set_vitals(250, 450, 0, 1, 0, 1);
  const vexa_bitmap& b = t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  const int y = g.row1_bar_y;
  const int mid = y + g.bar_height / 2;
  for (int k : {100, 200}) {
    // A mark sits at k x width / maximum, e.g. 100 x 105 / 450 = 23 pixels in. Marks below the
    // value 250 show as a line-coloured dot above the bar and a fill-coloured dot below it.
    const int x = g.hp_x + k * g.bar_width / 450;
    EXPECT_PIXEL(b, x, y - 1, kHealthLine) << k;
    EXPECT_PIXEL(b, x, y + g.bar_height, kHealthFill) << k;
  }
  for (int k : {300, 400}) {
    const int x = g.hp_x + k * g.bar_width / 450;
    // Marks past the value show as white ticks on both sides of the middle row, with nothing drawn
    // above the bar.
    EXPECT_PIXEL(b, x, mid - 1, kWhite) << k;
    EXPECT_PIXEL(b, x, mid + 1, kWhite) << k;
    EXPECT_PIXEL(b, x, y - 1, kBlack) << k;
  }
  const int x500 = g.hp_x + g.bar_width;  // no mark at or past the maximum
  EXPECT_PIXEL(b, x500 - 1, mid - 1, kBlack);
}

// Marks closer than two pixels would be a smear, and a maximum the server
// sets in the billions would cost millions of marks per paint (and never end
// at INT_MAX).
TEST(status_display_render, HundredMarksOnlyWhileTwoPixelsApart) {
  gauges_under_test t(780, 40, 0, 1, 1);
  const int w = t.pane.layout().bar_width;
  struct row {
    int max;
    bool marks;
  };
  // A maximum of 50 x width puts marks exactly 100 x width / (50 x width) = 2 pixels apart; one
  // more brings them closer, and no marks are drawn.
  for (const row& r : {row{50 * w, true}, row{50 * w + 1, false}, row{2000000000, false}, row{INT_MAX, false}}) {
    t.pane.set_vitals(0, r.max, 0, 1, 0, 1);
    const vexa_bitmap& b = t.render();
    const vexa_gauge_layout& g = t.pane.layout();
    // With value 0 every mark lies above the value, so each shows as a white pixel on this row.
    const int above_middle = g.row1_bar_y + g.bar_height / 2 - 1;
    int ticks = 0;
    for (int x = g.hp_x; x < g.hp_x + w; ++x) ticks += same_color(b.pixel(x, above_middle), kWhite);
    if (r.marks) {
      // There is one mark per multiple of 100 below the maximum: with width 105, a maximum of 5250
      // gives 5249 / 100 = 52 ticks.
      EXPECT_EQ(ticks, (r.max - 1) / 100) << "max " << r.max;
    } else {
      EXPECT_EQ(ticks, 0) << "max " << r.max;
    }
  }
}

// Lengths are value x width / maximum: in 32 bits a value in the millions
// already overflows.
TEST(status_display_render, HugeAndNegativeValuesFillWithinTheBar) {
  gauges_under_test t(780, 40, 0, 1, 1);
  const int w = t.pane.layout().bar_width;
  struct row {
    int value, max, length;
  };
  // Expected lengths are worked in 64 bits, e.g. 30000000 x 105 = 3150000000, already past
  // INT_MAX. A value below 0 fills nothing, and one above the maximum fills the whole bar.
  const row rows[] = {
      {2000000000, 2000000000, w},
      {1000000000, 2000000000, static_cast<int>(int64_t{1000000000} * w / 2000000000)},
      {30000000, 40000000, static_cast<int>(int64_t{30000000} * w / 40000000)},
      {INT_MAX, INT_MAX, w},
      {INT_MIN, INT_MAX, 0},
      {-5, 100, 0},
      {500, 100, w},
      {1, 0, w},      // a maximum of 0 counts as 1
      {1, -40, w},
  };
  for (const row& r : rows) {
    t.pane.set_vitals(r.value, r.max, 0, 1, 0, 1);
    t.render();
    // The run is counted from the bar's left end along the row under the top line.
    EXPECT_EQ(t.filled_length(t.pane.layout().hp_x, t.pane.layout().row1_bar_y, kHealthFill), r.length)
        << r.value << "/" << r.max;
  }
}

TEST(status_display_render, ExperienceBarsLightenInFrontOfLargerOnes) {
  gauges_under_test t(780, 40, 0, 1, 1);
  // Entries are drawn largest first, so the smaller one lies in front and is lighter: 112 inside
  // and 208 on its edge rows, against 92 and 188 for the larger.
  t.pane.set_exp("300 700");
  const vexa_bitmap& b = t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  const int w = g.bar_width;
  const int y = g.row1_bar_y;
  // The text takes the largest entry against 1000, so 700 reads 70%.
  EXPECT_TRUE(t.shows_text(" exp: 70%", t.after(g.exp_x), g.row1_text_y));
  // Probing two pixels short of each end keeps clear of the rounded corners; behind + 3 is one
  // pixel past the larger bar's end.
  const int in_front = g.exp_x + 300 * w / 1000 - 2;
  const int behind = g.exp_x + 700 * w / 1000 - 2;
  EXPECT_PIXEL(b, in_front, y + 2, vexa_color({112, 112, 112}));
  EXPECT_PIXEL(b, in_front, y, vexa_color({208, 208, 208}));
  EXPECT_PIXEL(b, behind, y + 2, vexa_color({92, 92, 92}));
  EXPECT_PIXEL(b, behind, y + g.bar_height - 1, vexa_color({188, 188, 188}));
  EXPECT_PIXEL(b, behind + 3, y + 2, kBlack);
}

TEST(status_display_render, EightExperienceShadesStopAt192) {
  gauges_under_test t(780, 40, 0, 1, 1);
  t.pane.set_exp("100 800 300 400 500 600 700 200");
  const vexa_bitmap& b = t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  // Shades rise by 20 from 92 per entry, counting from the largest, and stop at 192; edge rows are
  // 96 lighter, capped at 255 (192 + 96 gives 255).
  const int levels[] = {92, 112, 132, 152, 172, 192, 192, 192};
  for (int i = 0; i < 8; ++i) {
    const int value = 800 - 100 * i;
    // value - 50 lies between this entry's end and the next smaller one's, where this entry is the
    // frontmost bar.
    const int x = g.exp_x + (value - 50) * g.bar_width / 1000;
    const int rows = std::min(levels[i] + 96, 255);
    EXPECT_PIXEL(b, x, g.row1_bar_y + 2, vexa_color({levels[i], levels[i], levels[i]})) << "entry " << i;
    EXPECT_PIXEL(b, x, g.row1_bar_y, vexa_color({rows, rows, rows})) << "entry " << i;
  }
}

TEST(status_display_render, ExperienceTextReadsFullOrZero) {
  struct row {
    const char* list;
    int format_width;
    const char* text;
  };
  // The largest entry decides, as "5000 3" shows: 1000 or more reads FULL and a negative entry
  // reads 0%. 999 reads 99%, so the percent is cut rather than rounded, and format 1 at width 550
  // writes xp.
  const row rows[] = {{"1000", 780, " exp: FULL"}, {"5000 3", 780, " exp: FULL"}, {"-300", 780, " exp: 0%"},
                      {"2147483647", 780, " exp: FULL"}, {"999", 550, " xp: 99%"}};
  for (const row& r : rows) {
    gauges_under_test t(r.format_width, 40, 0, 1, 1);
    t.pane.set_exp(r.list);
    t.render();
    EXPECT_TRUE(t.shows_text(r.text, t.after(t.pane.layout().exp_x), t.pane.layout().row1_text_y)) << r.list;
  }
}

TEST(status_display_render, EnemyBarAndNameOnTheTopRow) {
  gauges_under_test t(780, 40, 1, 1, 1);
  t.pane.set_enemy("a cave troll", 40);
  const vexa_bitmap& b = t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  // The enemy bar takes the health column on the top row, filled to percent x width / 100.
  const int length = 40 * g.bar_width / 100;
  EXPECT_EQ(t.filled_length(g.hp_x, g.row2_bar_y, kEnemyFill), length);
  EXPECT_PIXEL(b, g.hp_x, g.row2_bar_y, kEnemyLine);
  EXPECT_TRUE(t.shows_text(" a cave troll", t.after(g.hp_x), g.row2_text_y));
  EXPECT_TRUE(t.shows_text(" exp: 0%", t.after(g.exp_x), g.row2_text_y)) << "experience joins the enemy row";
  EXPECT_TRUE(t.shows_text(" hp:  -1/1", t.after(g.hp_x), g.row1_text_y));

  // Percent is held to 0..100: below 0 nothing fills, and above 100, up to INT_MAX, the bar is
  // full.
  for (int percent : {-20, 250, INT_MAX}) {
    t.pane.set_enemy("a cave troll", percent);
    t.render();
    const int expected = percent < 0 ? 0 : g.bar_width;
    EXPECT_EQ(t.filled_length(g.hp_x, g.row2_bar_y, kEnemyFill), expected) << percent;
  }
}

TEST(status_display_render, EnemyWithoutNameShowsNoEnemy) {
  gauges_under_test t(780, 40, 1, 1, 1);
  t.pane.set_enemy("orc", 80);
  // An empty name replaces the earlier enemy with no enemy at all, though a percent is still
  // passed.
  t.pane.set_enemy("", 80);
  t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  EXPECT_EQ(t.pane.enemy_percent(), -1);
  EXPECT_EQ(t.filled_length(g.hp_x, g.row2_bar_y, kEnemyFill), 0);
  EXPECT_TRUE(t.shows_text(" (no enemy)", t.after(g.hp_x), g.row2_text_y));
}

TEST(status_display_render, ALongEnemyNameStopsBeforeTheExperienceBar) {
  gauges_under_test t(780, 40, 1, 1, 1);
  t.pane.set_enemy(std::string(7000, 'x').c_str(), 50);
  const vexa_bitmap& b = t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  const int middle = g.row2_bar_y + g.bar_height / 2;
  int lit = 0;
  for (int y = g.row2_bar_y; y < g.row2_bar_y + g.bar_height; ++y) {
    // The middle row is skipped because experience is 0 and an empty bar draws its white middle
    // row there.
    if (y == middle) continue;
    for (int x = g.exp_x; x < g.exp_x + g.bar_width; ++x) lit += !same_color(b.pixel(x, y), kBlack);
  }
  EXPECT_EQ(lit, 0);
  int name = 0;
  // The eleven columns ending two before the experience bar must show some of the name's pixels.
  for (int x = g.exp_x - 12; x < g.exp_x - 1; ++x) name += !same_color(b.pixel(x, g.row2_text_y + 5), kBlack);
  EXPECT_GT(name, 0) << "the name runs up to the experience bar";
}

}  // namespace
