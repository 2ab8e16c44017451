/*
 * Holds the fixed table of background colour themes and the process-wide current theme and pattern
 * style, which the setters change and the getters read.
 */
#include "display/vexa_background_theme.h"

#include "core/vexa_log.h"

namespace {

// The index field is the lookup key and its values are not consecutive, so from "brown" on an
// entry's position differs from its index.
const vexa_background_theme kThemes[] = {
    {"yellow", 0, {{80, 80, 0}, {56, 56, 0}, {32, 32, 0}}},
    {"blue", 1, {{0, 0, 96}, {0, 0, 64}, {0, 0, 32}}},
    {"red", 2, {{80, 0, 0}, {56, 0, 0}, {32, 0, 0}}},
    {"brown", 40, {{80, 32, 16}, {56, 24, 16}, {32, 16, 8}}},
    {"ygreen", 50, {{48, 80, 0}, {32, 56, 0}, {16, 32, 0}}},
    {"green", 60, {{0, 80, 0}, {0, 48, 0}, {0, 32, 0}}},
    {"cyan", 70, {{0, 56, 80}, {0, 40, 64}, {0, 24, 48}}},
    {"purple", 80, {{80, 0, 80}, {56, 0, 56}, {32, 0, 32}}},
    {"grey", 90, {{64, 64, 64}, {32, 32, 32}, {16, 16, 16}}},
};
// Positions in kThemes, not index values: position 8 is "grey", whose index is 90.
constexpr int kBlue = 1;
constexpr int kGrey = 8;

const vexa_background_theme* current = &kThemes[kGrey];
int pattern = kBackgroundNone;

}  // namespace

void set_background_theme_color(int index) {
  for (const vexa_background_theme& theme : kThemes) {
    if (theme.index == index) {
      current = &theme;
      return;
    }
  }
  if (log_level > 0) log_printf("Error in set_background_theme_color() - null theme for index %d.\n", index);
  current = &kThemes[kBlue];
}

void set_background_pattern(int style) { pattern = style; }

const vexa_background_theme& current_background_theme() { return *current; }

int current_background_pattern() { return pattern; }
