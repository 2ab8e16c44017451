// The two bands drawn round a text pane; the _locked colours show while the
// pane's scroll lock is engaged.
#pragma once

#include "automap/vexa_color.h"

struct vexa_border_style {
  int inner_width;
  vexa_color inner_color;
  vexa_color inner_color_locked;
  int outer_width;
  vexa_color outer_color;
  vexa_color outer_color_locked;
};

inline const vexa_border_style& default_border_style() {
  static const vexa_border_style style{1, {128, 128, 128}, {192, 0, 0}, 1, {255, 255, 255}, {255, 0, 0}};
  return style;
}
