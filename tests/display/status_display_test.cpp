// The gauge pane's values from the server, what they ask of the window and
// the main window, and its tooltips.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/vexa_tick_timer.h"
#include "tests/support/log_capture.h"
#include "tests/display/status_display_fixture.h"

namespace {

// Renders, and forgets the repaints asked for so far.
void render_now(gauges_under_test& t) {
  t.render();
  // Clearing the count after a render lets each test read only the repaints that later changes ask
  // for.
  t.view.repaints = 0;
}

TEST(status_display, VitalsRepaintOnlyWhenAValueChanges) {
  gauges_under_test t(780, 40, 0, 1, 1);
  render_now(t);
  // A fresh pane holds -1 of 1 for health, mana and movement, so setting those values again
  // changes nothing.
  t.pane.set_vitals(-1, 1, -1, 1, -1, 1);
  EXPECT_EQ(t.view.repaints, 0) << "the values of a fresh pane";
  // Each row changes one more argument than the row before, so each of the six values is shown to
  // count on its own.
  const int changes[][6] = {{5, 1, -1, 1, -1, 1}, {5, 2, -1, 1, -1, 1}, {5, 2, 3, 1, -1, 1},
                            {5, 2, 3, 4, -1, 1},  {5, 2, 3, 4, 6, 1},   {5, 2, 3, 4, 6, 7}};
  for (const auto& c : changes) {
    t.pane.set_vitals(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_EQ(t.view.repaints, 1) << "each value counts";
    render_now(t);
    t.pane.set_vitals(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_EQ(t.view.repaints, 0) << "the same values again";
  }
}

TEST(status_display, ABurstOfUpdatesAsksForOneRepaint) {
  gauges_under_test t(780, 40, 1, 1, 1);
  render_now(t);
  // A thousand changes to the vitals and the enemy before any render fold into one request.
  for (int i = 0; i < 1000; ++i) {
    t.pane.set_vitals(i, 1000, i, 1000, i, 1000);
    t.pane.set_enemy("orc", i % 100);
  }
  EXPECT_EQ(t.view.repaints, 1);
  render_now(t);
  t.pane.set_vitals(1, 1, 1, 1, 1, 1);
  EXPECT_EQ(t.view.repaints, 1) << "the next change after a render asks again";
}

TEST(status_display, ExperienceIsSortedPaddedAndCutAtEightSlots) {
  struct row {
    const char* list;
    std::vector<int> slots;
  };
  // Slots are sorted largest first and padded with 0, and the padding sorts with the rest, so -2
  // ends last after five zeros. Only the first eight numbers are kept, so 900 and 1000 are
  // dropped.
  const row rows[] = {
      {"300 700", {700, 300, 0, 0, 0, 0, 0, 0}},
      {"  5   -2 9 ", {9, 5, 0, 0, 0, 0, 0, -2}},
      {"1 2 3 4 5 6 7 8 900 1000", {8, 7, 6, 5, 4, 3, 2, 1}},
      {"abc 40", {40, 0, 0, 0, 0, 0, 0, 0}},
      // Numbers past int saturate rather than wrap.
      {"99999999999999999999 -99999999999 7", {INT_MAX, 7, 0, 0, 0, 0, 0, INT_MIN}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}},
      {nullptr, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    gauges_under_test t(780, 40, 0, 1, 1);
    // Setting other values first shows that an empty or null list sets every slot back to 0.
    t.pane.set_exp("111 222");
    t.pane.set_exp(r.list);
    std::vector<int> got;
    for (int i = 0; i < vexa_status_display::kExpSlots; ++i) got.push_back(t.pane.exp(i));
    EXPECT_EQ(got, r.slots) << (r.list ? r.list : "(null)");
  }
}

TEST(status_display, ExperienceRepaintsOnlyWhenChangedAndShown) {
  gauges_under_test t(780, 40, 0, 1, 1);
  render_now(t);
  t.pane.set_exp("0");
  EXPECT_EQ(t.view.repaints, 0) << "all slots were 0 already";
  t.pane.set_exp("700 300");
  EXPECT_EQ(t.view.repaints, 1);
  render_now(t);
  // After sorting, 300 700 equals the stored 700 300.
  t.pane.set_exp("300 700");
  EXPECT_EQ(t.view.repaints, 0) << "the same values in another order";
  // With the host's experience setting at 0, the value is still stored but asks for no repaint.
  t.host.exp = 0;
  t.pane.set_exp("1");
  EXPECT_EQ(t.view.repaints, 0) << "experience display off";
  EXPECT_EQ(t.pane.exp(0), 1);
}

TEST(status_display, EnemyNamePercentAndShowingThePane) {
  gauges_under_test t(780, 40, 1, 1, 1);
  render_now(t);
  // A first enemy repaints and asks the host once to show the pane.
  t.pane.set_enemy("orc", 50);
  EXPECT_STREQ(t.pane.enemy_name(), "orc");
  EXPECT_EQ(t.view.repaints, 1);
  EXPECT_EQ(t.host.shown, std::vector<int>({1}));
  render_now(t);
  t.pane.set_enemy("orc", 50);
  EXPECT_EQ(t.view.repaints, 0) << "nothing changed";
  t.pane.set_enemy("orc", 40);
  EXPECT_EQ(t.view.repaints, 1);

  // All three host display settings are turned off before a new enemy arrives.
  t.host.hpbar = t.host.enemy_hpbar = t.host.exp = 0;
  t.pane.set_enemy("goblin", 40);
  EXPECT_EQ(t.host.shown.size(), 3u) << "no setting asks for the pane";
}

TEST(status_display, EnemyGoneRepaintsOrHidesTheEnemyBar) {
  // With the host's enemy setting at 1, the enemy row stays and the bars keep their 10-pixel
  // height; with 0, the enemy bar is hidden and a single 20-pixel row remains.
  for (const int setting : {1, 0}) {
    gauges_under_test t(780, 40, 1, 1, 1);
    t.pane.set_enemy("orc", 50);
    render_now(t);
    t.host.enemy_hpbar = setting;
    t.pane.set_enemy(nullptr, 50);
    EXPECT_EQ(t.pane.enemy_percent(), -1);
    EXPECT_STREQ(t.pane.enemy_name(), "(no enemy)");
    EXPECT_EQ(t.view.repaints, 1);
    EXPECT_EQ(t.pane.shown().enemy, setting == 1);
    EXPECT_EQ(t.pane.layout().bar_height, setting ? 10 : 20) << "one row once the enemy bar is gone";
  }
}

// A name the server repeats past the buffer's capacity must not count as a
// new name at every update.
TEST(status_display, AnOverlongEnemyNameIsStoredCutAndStaysTheSame) {
  gauges_under_test t(780, 40, 1, 1, 1);
  log_capture log;  // the cut is reported when the name is replaced
  const std::string name(7000, 'k');
  // The stored name is the first kCapacity characters, and the same long name given again compares
  // equal to it.
  t.pane.set_enemy(name.c_str(), 10);
  EXPECT_EQ(std::string(t.pane.enemy_name()), name.substr(0, vexa_string_buffer::kCapacity));
  render_now(t);
  t.pane.set_enemy(name.c_str(), 10);
  EXPECT_EQ(t.view.repaints, 0);
  t.pane.set_enemy(name.substr(0, 10).c_str(), 10);
  EXPECT_EQ(t.view.repaints, 1) << "a shorter name is another name";
}

TEST(status_display, ResetRestoresAFreshPaneAndHidesIt) {
  gauges_under_test t(780, 40, 1, 1, 1);
  t.pane.set_vitals(10, 20, 30, 40, 50, 60);
  t.pane.set_enemy("orc", 50);
  t.pane.set_exp("400 300");
  // Reset clears the vitals, the enemy and experience, and its last request to the host is 0,
  // which hides the pane.
  t.pane.reset();
  EXPECT_EQ(t.host.shown.back(), 0);
  EXPECT_EQ(t.pane.enemy_percent(), -1);
  EXPECT_STREQ(t.pane.enemy_name(), "(no enemy)");
  EXPECT_EQ(t.pane.exp(0), 0);
  t.render();
  const vexa_gauge_layout& g = t.pane.layout();
  // Health reads -1 of 1 again, as on a fresh pane.
  EXPECT_TRUE(t.shows_text(" hp:  -1/1", t.after(g.hp_x), g.row1_text_y));
  EXPECT_TRUE(t.shows_text(" (no enemy)", t.after(g.hp_x), g.row2_text_y));
}

TEST(status_display, FlashTurnsTheHealthBarsOnAndBlinks) {
  gauges_under_test t(780, 40, 0, 1, 0);
  t.host.hpbar = 0;
  // Flashing turns the host's health-bar setting back on; each flash period then steps the state,
  // first to 1 and then to 2.
  t.pane.flash();
  EXPECT_EQ(t.host.hpbar, 1);
  vexa_tick_timer::advance_all(vexa_status_display_base::kFlashTickMs);
  EXPECT_EQ(t.pane.flash_state(), 1);
  vexa_tick_timer::advance_all(vexa_status_display_base::kFlashTickMs);
  EXPECT_EQ(t.pane.flash_state(), 2);
}

TEST(status_display, ShowFlagsChangeTheLayout) {
  gauges_under_test t(780, 40, 0, 1, 1);
  render_now(t);
  const int four_columns_width = t.pane.layout().bar_width;
  // The arguments are enemy, experience and health, in the order the fixture passes them; these
  // match the construction, so nothing repaints.
  t.pane.set_show_flags(0, 1, 1);
  EXPECT_EQ(t.view.repaints, 0) << "the same flags";
  t.pane.set_show_flags(1, 1, 1);
  EXPECT_EQ(t.view.repaints, 1);
  // Showing the enemy makes experience share the movement column, so three columns are wider than
  // four, and the rows split into 10-pixel bars.
  EXPECT_GT(t.pane.layout().bar_width, four_columns_width);
  EXPECT_EQ(t.pane.layout().bar_height, 10);
}

TEST(status_display, TooltipsNameTheBarUnderThePointer) {
  gauges_under_test t(780, 40, 1, 1, 1);
  const vexa_gauge_layout& g = t.pane.layout();
  const int w = g.bar_width;
  const int h = g.bar_height;
  struct row {
    int x, y;
    const wchar_t* text;
  };
  const row rows[] = {
      {g.hp_x, g.row1_bar_y, L"Your current health."},
      {g.hp_x + w, g.row1_bar_y + h, L"Your current health."},
      {g.hp_x + w + 1, g.row1_bar_y, nullptr},
      {g.hp_x, g.row1_bar_y - 1, nullptr},
      {g.mana_x + w / 2, g.row1_bar_y + h / 2, L"Your current mana."},
      {g.move_x + w / 2, g.row1_bar_y + h / 2, L"Your current movement."},
      {g.hp_x + w / 2, g.row2_bar_y + h / 2, L"Your current enemy's health."},
      {g.exp_x + w / 2, g.row2_bar_y + h / 2, L"Your accumulated experience towards your next level."},
      {g.mana_x + w / 2, g.row2_bar_y + h / 2, nullptr},
      {2, 2, nullptr},
  };
  for (const row& r : rows) {
    const wchar_t* got = t.pane.tooltip_at(r.x, r.y);
    if (!r.text) {
      EXPECT_EQ(got, nullptr) << r.x << "," << r.y;
    } else {
      ASSERT_NE(got, nullptr) << r.x << "," << r.y;
      EXPECT_EQ(std::wstring(got), r.text);
    }
  }

  // With only the enemy bar left, the single row has no health bars or experience to name.
  t.pane.set_show_flags(1, 0, 0);
  const vexa_gauge_layout& one_row = t.pane.layout();
  EXPECT_EQ(t.pane.tooltip_at(one_row.mana_x + 1, one_row.row1_bar_y + 1), nullptr) << "health bars hidden";
  EXPECT_EQ(t.pane.tooltip_at(one_row.exp_x + 1, one_row.row1_bar_y + 1), nullptr) << "experience hidden";
}

}  // namespace
