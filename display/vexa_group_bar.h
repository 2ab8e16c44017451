// One health, mana or movement bar of the group display. A full-height bar
// has an outline on the side where it starts and along its bottom; a thin bar
// has a grey track through its middle and grey ends. In placement 2 the bar
// fills from the right; inverted, it fills what is missing.
#pragma once

#include "automap/vexa_color.h"

class vexa_bitmap;

struct vexa_bar_colors {
  vexa_color fill;
  vexa_color top_line;
};

struct vexa_group_bar {
  int value;
  int maximum;
  int x, y, width, height;
  bool thin;
};

// value * width / maximum (maximum taken as at least 1), clamped to 0..width.
int group_bar_fill_length(int value, int maximum, int width);

void draw_group_bar(vexa_bitmap& bitmap, const vexa_group_bar& bar, const vexa_bar_colors& colors, int placement,
                    int inverted);
