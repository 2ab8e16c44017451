/*
 * Maps theme and style values to the position of their radio entry in the menus, and positions
 * back to values. Checking finds the value's position by a linear search and sets the check mark
 * at the menu's first id plus that position. The reverse lookups index the same tables, and both
 * colour menus share one table, so their entries line up.
 */
#include "config/tolvik_theme_menu.h"

#include "config/tolvik_config_effects.h"

namespace {

// In menu order: Red, Brown, Yellow, YGreen, Green, Cyan, Blue, Purple, Grey.
constexpr int kThemeValues[] = {2, 40, 0, 50, 60, 70, 1, 80, 90};
// In menu order: None, Solid, Maze1, Maze2, Maze3, Bubbles.
constexpr int kStyleValues[] = {0, 1, 2, 3, 5, 4};

// Linear search that gives -1 when the value is absent; e.g. style 4 (Bubbles) is at position 5,
// after style 5 at position 4.
template <int N>
int position_in(const int (&values)[N], int value) {
  for (int i = 0; i < N; ++i) {
    if (values[i] == value) return i;
  }
  return -1;
}

void check_entry(tolvik_config_effects& effects, int first_id, int position) {
  if (position >= 0) effects.set_check(first_id + position, 1);
}

}  // namespace

void check_button_theme_entry(tolvik_config_effects& effects, int color_theme) {
  check_entry(effects, kMenuButtonColorFirst, position_in(kThemeValues, color_theme));
}

void check_background_theme_entry(tolvik_config_effects& effects, int color_theme) {
  check_entry(effects, kMenuBackgroundColorFirst, position_in(kThemeValues, color_theme));
}

void check_background_style_entry(tolvik_config_effects& effects, int style) {
  check_entry(effects, kMenuBackgroundStyleFirst, position_in(kStyleValues, style));
}

// E.g. position 1 gives 40 (Brown); 9 or more, or a negative position, gives -1.
int theme_value_of_entry(int position) {
  const int count = static_cast<int>(sizeof kThemeValues / sizeof kThemeValues[0]);
  return position >= 0 && position < count ? kThemeValues[position] : -1;
}

int style_value_of_entry(int position) {
  const int count = static_cast<int>(sizeof kStyleValues / sizeof kStyleValues[0]);
  return position >= 0 && position < count ? kStyleValues[position] : -1;
}
