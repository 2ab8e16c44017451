// The colour themes of the main window's background, and the current one
// with its pattern style.
#pragma once

#include "display/vexa_background_pattern.h"

struct vexa_background_theme {
  const char* name;
  int index;
  vexa_background_colors colors;
};

// Makes the theme with that index current; an unknown index selects "blue".
void set_background_theme_color(int index);
// The pattern style ("theme_bg_setting") drawn with the current theme.
void set_background_pattern(int style);

const vexa_background_theme& current_background_theme();
int current_background_pattern();
