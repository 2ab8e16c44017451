// What the group display reads from the character's settings and the
// button theme each time it draws or resizes.
#pragma once

#include "automap/vexa_color.h"

struct vexa_group_display_settings {
  // "group_status_display": 0 hides the pane, 1 stacks the bars beside the
  // name, other values put the name over three thin bars side by side.
  int group_status_display = 1;
  int group_status_inverted_bars = 0;  // bit 0: fill what is missing
  int current_layout = 0;              // 2: the pane grows upwards
  vexa_color accent{192, 192, 192};    // colour 0 of the button theme: frame and separator
};
