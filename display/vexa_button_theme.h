// The nine button themes: 21 colours each, by role. Buttons, the channel bar
// and the group display take their colours from the current one.
#pragma once

#include "automap/vexa_color.h"

// The colour roles of a theme, in the order of its colour table.
enum vexa_button_role {
  kAccent = 0,
  kActiveBackground,
  kActiveText,
  kActiveHoverFrame,
  kActiveHoverBackground,
  kActiveHoverText,
  kInactiveBackground,
  kInactiveText,
  kInactiveHoverFrame,
  kInactiveHoverBackground,
  kInactiveHoverText,
  kPressedHoverFrame,
  kPressedBackground,
  kPressedText,
  kToggleOnBackground,
  kToggleOnText,
  kToggleOnHoverFrame,
  kToggleOnHoverBackground,
  kToggleOnHoverText,
  kDisabledBackground,
  kDisabledText,
  kButtonRoles
};

struct vexa_button_theme {
  const char* name;
  int index;
  vexa_color colors[kButtonRoles];

  const vexa_color& operator[](int role) const { return colors[role]; }
};

// Selects the theme by its index; an unknown index logs and selects "grey".
// True when the current theme changed (the buttons must rebuild their images).
bool set_button_theme_color(int index);
// "grey" until a theme is selected.
const vexa_button_theme& current_button_theme();
