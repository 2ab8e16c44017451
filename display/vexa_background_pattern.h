// The patterns of the main window's background, drawn over the whole bitmap
// from the three colours of the background theme. Every row draws from its
// own reset and mixed random generator, so the pattern is the same whatever
// the bitmap's size.
#pragma once

#include "automap/vexa_color.h"

class vexa_bitmap;

struct vexa_background_colors {
  vexa_color light;
  vexa_color middle;
  vexa_color dark;
};

// Values of the "theme_bg_setting"; any other value draws as none.
enum vexa_background_style : int {
  kBackgroundNone = 0,
  kBackgroundSolid = 1,
  kBackgroundMaze1 = 2,
  kBackgroundMaze2 = 3,
  kBackgroundBubbles = 4,
  kBackgroundMaze3 = 5,
};

void render_background_pattern(vexa_bitmap& bitmap, int style, const vexa_background_colors& colors);
