/*
 * Tests the Preferences menu against a real TolvikConfig built on a vexa_client_system_config.
 * Menu ids flip a setting or set one value of it, and ids of other menus are refused. The
 * scrollback entry asks through a callback and keeps the answer only when it is in range. The
 * marks callback must reach every check item that preferences_menu_entries lists.
 */
#include "app/preferences_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"

namespace {

class PreferencesMenu : public ::testing::Test {
 protected:
  // Passed as the asking callback wherever no question is expected, so a call fails the test. The
  // -1 it returns is an answer that the scrollback test shows changes nothing.
  static int never_asked(int) {
    ADD_FAILURE() << "asked for the scrollback lines";
    return -1;
  }
  vexa_client_system_config system;
  TolvikConfig config{system};
};

TEST_F(PreferencesMenu, EachChoiceChangesItsSetting) {
  struct choice_case {
    int id;
    tolvik_setting setting;
    int before;
    int after;
  };
  // Rows with the same id in both directions (23, 115, 122) show a toggle. Ids 19, 20 and 21 each
  // set their own value of group_status_display, for example 21 moves it from 0 to 1.
  const choice_case cases[] = {
      {7, tolvik_setting::current_layout, 2, 0},
      {8, tolvik_setting::current_layout, 2, 1},
      {19, tolvik_setting::group_status_display, 1, 0},
      {20, tolvik_setting::group_status_display, 1, 2},
      {21, tolvik_setting::group_status_display, 0, 1},
      {23, tolvik_setting::channel_window_enable, 0, 1},
      {23, tolvik_setting::channel_window_enable, 1, 0},
      {24, tolvik_setting::channel_window_dupe, 1, 0},
      {10, tolvik_setting::popup_display, 1, 0},
      {22, tolvik_setting::group_status_inverted_bars, 1, 0},
      {30, tolvik_setting::keypad_walking, 0, 1},
      {34, tolvik_setting::compact_mode, 0, 1},
      {115, tolvik_setting::speech_enable, 0, 1},
      {115, tolvik_setting::speech_enable, 1, 0},
      {116, tolvik_setting::speech_echo, 0, 1},
      {117, tolvik_setting::speech_cut, 1, 0},
      {122, tolvik_setting::log_every_session, 0, 1},
      {122, tolvik_setting::log_every_session, 1, 0},
  };
  for (const choice_case& c : cases) {
    // Setting the start value first makes each row independent of earlier rows and of the config's
    // defaults.
    config.set(c.setting, c.before);
    EXPECT_TRUE(preferences_menu_choice(config, c.id, never_asked)) << c.id;
    EXPECT_EQ(config.get(c.setting), c.after) << c.id;
  }
}

TEST_F(PreferencesMenu, IdsOfOtherMenusAreNotItsOwn) {
  // None of these ids belong to the Preferences menu, so each must return false and leave the
  // config as it was.
  for (int id : {1, 6, 37, 70, 95, 111, 112, 113, 114, 119, 120, 121}) EXPECT_FALSE(preferences_menu_choice(config, id, never_asked)) << id;
}

// The entry asks, offering the current number; a cancelled question or a
// number out of range changes nothing.
TEST_F(PreferencesMenu, ScrollbackLinesAskAndTakeANumberInRange) {
  struct ask_case {
    int answer;
    int kept;
  };
  // The accepted range is 1000 to 2000000 inclusive: 999 and 2000001 leave 200000, 2000000 is
  // kept, and -1 stands for a cancelled question.
  const ask_case cases[] = {{5000, 5000}, {-1, 200000}, {999, 200000}, {2000001, 200000}, {2000000, 2000000}};
  for (const ask_case& c : cases) {
    config.set(tolvik_setting::scrollback_lines, 200000);
    int offered = 0;
    // The lambda records what the menu offers, so the test can check that the menu passes the
    // current value, 200000.
    EXPECT_TRUE(preferences_menu_choice(config, 118, [&](int current) {
      offered = current;
      return c.answer;
    }));
    EXPECT_EQ(offered, 200000);
    EXPECT_EQ(config.get(tolvik_setting::scrollback_lines), c.kept) << c.answer;
  }
}

TEST_F(PreferencesMenu, EveryMarkOfTheMenuFollowsTheSettings) {
  config.set(tolvik_setting::channel_window_enable, 1);
  config.set(tolvik_setting::local_echo, 0);
  config.set(tolvik_setting::current_layout, 1);
  config.set(tolvik_setting::group_status_display, 2);
  std::map<int, int> marks;
  // The map keeps the mark given for each id; ids 8 and 20 are checked as the chosen values of
  // their multi-valued settings.
  preferences_menu_marks(config, [&](int id, int checked) { marks[id] = checked; });
  EXPECT_EQ(marks[23], 1);
  EXPECT_EQ(marks[29], 0);
  EXPECT_EQ(marks[8], 1);   // "Left Top"
  EXPECT_EQ(marks[20], 1);  // "Horizontal"
  // Every check item of the menu gets its mark.
  std::set<int> checks;
  for (const vexa_menu_entry& entry : preferences_menu_entries()) {
    if (entry.kind == vexa_menu_entry::check) checks.insert(entry.id);
  }
  // count catches any check item the marks callback skipped, whatever mark it would have had.
  for (int id : checks) EXPECT_TRUE(marks.count(id)) << id;
}

}  // namespace
