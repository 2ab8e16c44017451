/*
 * Checks the status line built from a configuration: the whole default line, single digits at
 * fixed positions for each setting (including the fallback digits that out-of-range values get),
 * and the theme numbers at the end, which are printed in full. Each test gets a new fixture, so
 * settings changed in one test never reach another.
 */
#include "app/display_status_line.h"

#include <gtest/gtest.h>

#include <climits>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"

namespace {

// The config is built over the fixture's own system config, so every test starts from default
// settings.
class DisplayStatusLine : public ::testing::Test {
 protected:
  vexa_client_system_config system;
  TolvikConfig config{system};
};

TEST_F(DisplayStatusLine, DefaultSettingsGiveTheKnownLine) {
  // The expected default line assumes system audio is set to 1 first.
  config.SetSystemAudio(1);
  EXPECT_EQ(display_status_line(config), "tvkstatus 1101111111112110110  1  2  3");
}

TEST_F(DisplayStatusLine, DigitsFollowTheirSettingsAndOutOfRangeValuesGetTheirFallbacks) {
  struct digit_case {
    tolvik_setting setting;
    int value;
    size_t position;  // from 1, as the server counts
    char digit;
  };
  // Out-of-range values take a fallback that differs by setting: group_status_display 7 and
  // current_layout -1 give '0', while font_colors_setting 4 or -2 give '9'.
  const digit_case cases[] = {
      {tolvik_setting::cmd_separator, 0, 2, '0'},
      {tolvik_setting::popup_display, 0, 11, '0'},
      {tolvik_setting::group_status_display, 2, 12, '2'},
      {tolvik_setting::group_status_display, 7, 12, '0'},
      {tolvik_setting::current_layout, -1, 13, '0'},
      {tolvik_setting::channel_window_enable, 1, 16, '1'},
      {tolvik_setting::font_colors_setting, 3, 19, '3'},
      {tolvik_setting::font_colors_setting, 4, 19, '9'},
      {tolvik_setting::font_colors_setting, -2, 19, '9'},
  };
  // Positions count from 1 just after "tvkstatus ", so position 2 is at index 10 + 2 - 1 = 11.
  const size_t first_digit = std::string("tvkstatus ").size();
  for (const digit_case& c : cases) {
    const int before = config.get(c.setting);
    config.set(c.setting, c.value);
    const std::string line = display_status_line(config);
    EXPECT_EQ(line[first_digit + c.position - 1], c.digit) << line;
    // The old value is put back so each case sees every other setting at its default.
    config.set(c.setting, before);
  }
}

// Theme numbers a settings file can carry are written whole.
TEST_F(DisplayStatusLine, WideThemeNumbersAreNeverCut) {
  config.set(tolvik_setting::current_theme, INT_MIN);
  config.set(tolvik_setting::current_background_theme, INT_MAX);
  config.set(tolvik_setting::theme_bg_setting, 90);
  const std::string line = display_status_line(config);
  // The last 26 characters hold three space-separated numbers; INT_MIN keeps its sign and all ten
  // digits.
  EXPECT_EQ(line.substr(line.size() - 26), " -2147483648 2147483647 90");
}

}  // namespace
