// Settings changed by keys: found by their file key, and stepped only within
// what the key allows and what the setting itself accepts on load.
#include <gtest/gtest.h>

#include <climits>

#include "config/tolvik_setting.h"

namespace {

TEST(SettingStep, StaysWithinTheKeysBoundsAndTheSettingsOwn) {
  using S = tolvik_setting;
  struct step_case {
    const char* what;
    S setting;
    int current, delta, minimum, maximum, expected;
  };
  const step_case cases[] = {
      {"input height grows", S::input_height, 48, 12, INT_MIN, INT_MAX, 60},
      // Past 800 the file would load 48 again: the step stops at 800.
      {"input height stops where a reload keeps it", S::input_height, 796, 12, INT_MIN, INT_MAX, 800},
      {"input height shrinks to the key's floor", S::input_height, 30, -12, 24, INT_MAX, 24},
      {"channel height to the key's ceiling", S::channel_window_height, 78, 5, INT_MIN, 80, 80},
      {"channel height to the key's floor", S::channel_window_height, 12, -5, 10, INT_MAX, 10},
      {"a huge delta saturates", S::input_height, 48, INT_MAX, INT_MIN, INT_MAX, 800},
  };
  for (const step_case& c : cases) {
    EXPECT_EQ(tolvik_setting_step(c.setting, c.current, c.delta, c.minimum, c.maximum), c.expected) << c.what;
  }
}

TEST(SettingStep, SettingsAreFoundByTheirFileKey) {
  tolvik_setting found = tolvik_setting::keypad_walking;
  ASSERT_TRUE(tolvik_setting_from_key("hpbar_enable", found));
  EXPECT_EQ(found, tolvik_setting::hpbar_enable);
  ASSERT_TRUE(tolvik_setting_from_key("locking_scrollback_enable", found));
  EXPECT_EQ(found, tolvik_setting::locking_scrollback_enable);
  EXPECT_FALSE(tolvik_setting_from_key("no_such_setting", found));
  EXPECT_FALSE(tolvik_setting_from_key(nullptr, found));
}

}  // namespace
