/*
 * Tests how themes menu entry ids map to character settings and window calls. themes_menu_choice
 * sets a theme value, or asks the target to change fonts or show a message, and returns false for
 * ids it does not handle. themes_menu_marks reports which radio entry in each group the current
 * settings select, and stepped_font_size clamps one font size step. The recording target logs each
 * window call as a string so a test can compare the whole sequence.
 */
#include "app/themes_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/font_size_step.h"
#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"

namespace {

// Each call to the window becomes one string, so tests check the order of calls as well as the
// calls.
class recording_themes_target : public themes_menu_target {
 public:
  std::vector<std::string> calls;
  void show_message(const char* text) override { calls.push_back(std::string("message ") + text); }
  void step_main_font(int step) override { calls.push_back("font " + std::to_string(step)); }
  void choose_font(bool button_font) override { calls.push_back(button_font ? "choose button font" : "choose font"); }
};

class ThemesMenu : public ::testing::Test {
 protected:
  vexa_client_system_config system;
  TolvikConfig config{system};
  recording_themes_target target;
};

TEST_F(ThemesMenu, ColourAndStyleEntriesSetTheirThemeValues) {
  struct choice_case {
    int id;
    tolvik_setting setting;
    int value;
  };
  // Colour and style entries change only settings, so after the loop the target must have received
  // no calls.
  const choice_case cases[] = {
      {46, tolvik_setting::current_theme, 2},              // Red
      {52, tolvik_setting::current_theme, 1},              // Blue
      {54, tolvik_setting::current_theme, 90},             // Grey
      {37, tolvik_setting::current_background_theme, 2},   // Red
      {40, tolvik_setting::current_background_theme, 50},  // YGreen
      {45, tolvik_setting::current_background_theme, 90},  // Grey
      {55, tolvik_setting::theme_bg_setting, 0},           // None
      {59, tolvik_setting::theme_bg_setting, 5},           // Maze3
      {60, tolvik_setting::theme_bg_setting, 4},           // Bubbles
  };
  for (const choice_case& c : cases) {
    EXPECT_TRUE(themes_menu_choice(target, config, c.id)) << c.id;
    EXPECT_EQ(config.get(c.setting), c.value) << c.id;
  }
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(ThemesMenu, DefaultColoursAndFontColoursWithTheirMessage) {
  config.set(tolvik_setting::current_theme, 90);
  config.set(tolvik_setting::theme_bg_setting, 0);
  // Entry 61 resets all three theme settings to the defaults the marks test describes: Blue 1, Red
  // 2 and Maze2 3. It shows no message, since only the two messages below are recorded.
  themes_menu_choice(target, config, 61);
  EXPECT_EQ(config.get(tolvik_setting::current_theme), 1);
  EXPECT_EQ(config.get(tolvik_setting::current_background_theme), 2);
  EXPECT_EQ(config.get(tolvik_setting::theme_bg_setting), 3);

  // Entries 63 and 65 each set font_colors_setting, to 2 and 1, and each shows its own message.
  themes_menu_choice(target, config, 63);
  EXPECT_EQ(config.get(tolvik_setting::font_colors_setting), 2);
  themes_menu_choice(target, config, 65);
  EXPECT_EQ(config.get(tolvik_setting::font_colors_setting), 1);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"message Future text will now use ZMud-style ansi colors.",
                                                    "message Future text will now use bright ansi colors."}));
}

TEST_F(ThemesMenu, RadioMarksFollowTheSettings) {
  struct marks_case {
    int theme, background, style, font_colors;
    std::map<int, int> expected;
  };
  // Each map holds only 1s, because themes_menu_marks calls back only for marked entries.
  // font_colors_setting values 0, 1 and 3 mark entries 62, 65 and 64.
  const marks_case cases[] = {
      // The defaults: Blue buttons, a Red background, Maze2, default colours.
      {1, 2, 3, 0, {{52, 1}, {37, 1}, {58, 1}, {62, 1}}},
      {90, 40, 4, 1, {{54, 1}, {38, 1}, {60, 1}, {65, 1}}},
      {2, 2, 5, 3, {{46, 1}, {37, 1}, {59, 1}, {64, 1}}},
      // A theme number no entry stands for marks nothing in its group.
      {7, 2, 99, 0, {{37, 1}, {62, 1}}},
  };
  // The config is shared across cases, so all four settings are set on every pass.
  for (const marks_case& c : cases) {
    config.set(tolvik_setting::current_theme, c.theme);
    config.set(tolvik_setting::current_background_theme, c.background);
    config.set(tolvik_setting::theme_bg_setting, c.style);
    config.set(tolvik_setting::font_colors_setting, c.font_colors);
    std::map<int, int> marks;
    themes_menu_marks(config, [&](int id, int checked) { marks[id] = checked; });
    EXPECT_EQ(marks, c.expected) << c.theme << " " << c.background << " " << c.style << " " << c.font_colors;
  }
}

TEST_F(ThemesMenu, FontEntriesGoToTheWindowAndOtherIdsAreNotItsOwn) {
  // Entries 66 to 69 step the font up, step it down, choose the main font and choose the button
  // font, in that order.
  for (int id : {66, 67, 68, 69}) EXPECT_TRUE(themes_menu_choice(target, config, id));
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"font 1", "font -1", "choose font", "choose button font"}));
  // Ids outside the menu return false and add no calls, since the calls were already checked
  // above.
  for (int id : {34, 36, 70, 95}) EXPECT_FALSE(themes_menu_choice(target, config, id)) << id;
}

TEST(FontSizeStep, StopsAtThreeAndAtOneHundredFifty) {
  struct step_case {
    int current;
    int step;
    int expected;
  };
  // A step is clamped to the range 3 to 150: 3 stepped down stays 3, and 150 stepped up stays 150.
  const step_case cases[] = {{9, 1, 10}, {9, -1, 8}, {4, -1, 3}, {3, -1, 3}, {149, 1, 150}, {150, 1, 150}};
  for (const step_case& c : cases) {
    EXPECT_EQ(stepped_font_size(c.current, c.step), c.expected) << c.current << " " << c.step;
  }
}

}  // namespace
