/*
 * This test checks that set_background_theme_color selects, for each known index, the named theme
 * with its colours, and that an unknown index falls back to blue with a logged error. The indices
 * are sparse: 0, 1 and 2, then 40 to 90 in tens. Each case checks a single channel of the light
 * and dark colours.
 */
#include <gtest/gtest.h>

#include "display/vexa_background_theme.h"
#include "tests/support/log_capture.h"

namespace {

struct theme_case {
  int index;
  const char* name;
  vexa_color light;
  vexa_color dark;
};

TEST(BackgroundTheme, EachIndexSelectsItsColoursAndAnUnknownOneSelectsBlueWithAnError) {
  const theme_case cases[] = {
      {0, "yellow", {80, 80, 0}, {32, 32, 0}},   {1, "blue", {0, 0, 96}, {0, 0, 32}},
      {2, "red", {80, 0, 0}, {32, 0, 0}},        {40, "brown", {80, 32, 16}, {32, 16, 8}},
      {50, "ygreen", {48, 80, 0}, {16, 32, 0}},  {60, "green", {0, 80, 0}, {0, 32, 0}},
      {70, "cyan", {0, 56, 80}, {0, 24, 48}},    {80, "purple", {80, 0, 80}, {32, 0, 32}},
      {90, "grey", {64, 64, 64}, {16, 16, 16}},
  };
  for (const theme_case& c : cases) {
    // The setter changes a process-wide current theme, which current_background_theme reads back.
    set_background_theme_color(c.index);
    const vexa_background_theme& theme = current_background_theme();
    EXPECT_STREQ(theme.name, c.name);
    EXPECT_EQ(theme.colors.light.red, c.light.red) << c.name;
    EXPECT_EQ(theme.colors.light.blue, c.light.blue) << c.name;
    EXPECT_EQ(theme.colors.dark.green, c.dark.green) << c.name;
  }

  log_capture log(1);
  // Index 3 falls in the gap between the known indices. The previous theme was grey, so ending on
  // blue shows the fallback was chosen rather than the old theme kept.
  set_background_theme_color(3);
  EXPECT_STREQ(current_background_theme().name, "blue");
  EXPECT_TRUE(log.contains("Error in set_background_theme_color() - null theme for index 3."));
}

}  // namespace
