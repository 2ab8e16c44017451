/*
 * Sets a full list of settings, then applies them once logged out and once logged in, and splits
 * the recorded effects into check marks and other pane calls. Every on/off setting that has a menu
 * entry must be marked exactly as its value, and the chosen radio entries must be set. The pane
 * calls must come in a fixed order, with the status and sky calls only when logged in.
 */
#include "app/apply_configuration.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"
#include "tests/config/recording_effects.h"

namespace {

using S = tolvik_setting;

// The marks a call list set, by id, and the other calls in their order.
void split_calls(const std::vector<std::string>& calls, std::map<int, int>& marks, std::vector<std::string>& rest) {
  for (const std::string& call : calls) {
    int id = 0;
    int checked = 0;
    // A call that parses as two numbers after "check" is a menu mark, and a later mark for the
    // same id overwrites the earlier one.
    if (sscanf(call.c_str(), "check %d %d", &id, &checked) == 2) {
      marks[id] = checked;
    } else {
      rest.push_back(call);
    }
  }
}

TEST(ApplyConfiguration, EveryMarkAndPaneFollowsTheActiveSet) {
  vexa_client_system_config system;
  TolvikConfig config(system);
  const std::pair<S, int> chosen[] = {
      {S::current_layout, 1},    {S::group_status_display, 0}, {S::current_theme, 60},
      {S::current_background_theme, 70}, {S::theme_bg_setting, 4}, {S::font_colors_setting, 3},
      {S::keypad_walking, 0},    {S::automap_docked, 0},       {S::automap_size, 13},
      {S::mw_scrollbar_enable, 0}, {S::channel_window_enable, 1}, {S::exp_display, 0},
      {S::hpbar_enable, 0},      {S::status_bar, 0},           {S::sky_bar, 0},
      {S::scrollback_lines, 5000},
  };
  for (const auto& [setting, value] : chosen) config.set(setting, value);

  for (int logged_in = 0; logged_in <= 1; ++logged_in) {
    recording_effects fx;
    fx.is_logged_in = logged_in;
    apply_configuration(config, fx);
    std::map<int, int> marks;
    std::vector<std::string> panes;
    split_calls(fx.calls, marks, panes);

    for (int i = 0; i < kTolvikSettingCount; ++i) {
      const tolvik_setting_info& info = tolvik_setting_info_of(static_cast<S>(i));
      // A setting that is not on/off, or that has no menu entry, gets no mark to check.
      if (!info.on_off || !info.check_id) continue;
      ASSERT_EQ(marks.count(info.check_id), 1u) << info.key;
      EXPECT_EQ(marks[info.check_id], config.get(static_cast<S>(i))) << info.key;
    }
    // The radio entries: Left Top, group Off, Green buttons, a Cyan
    // background, Bubbles, GMud colours.
    for (int id : {8, 19, 50, 42, 60, 64}) EXPECT_EQ(marks[id], 1) << id;

    std::vector<std::string> expected = {"automap_cell_size 13", "redock",           "main_scrollbar 0",
                                         "scrollback_lines 5000", "hide_group",      "channel_window 1",
                                         "status_flags 1 0 0"};
    if (logged_in) {
      for (const char* call : {"status_display 1", "status_bar 0", "sky_display 0"}) expected.push_back(call);
    }
    // The two dirty flags come last in both runs, after every pane call.
    expected.push_back("status_dirty");
    expected.push_back("layout_dirty");
    EXPECT_EQ(panes, expected) << "logged in " << logged_in;
  }
}

}  // namespace
