/*
 * Places the status bar's fields right to left from the window's right edge, kGap apart, then
 * gives the sky what remains from kSkyLeft.
 */
#include "display/vexa_status_bar_layout.h"

#include <initializer_list>

vexa_status_bar_layout layout_status_bar(int width, int height, int lock_width, int lag_width, int text_height,
                                         int time_width) {
  using L = vexa_status_bar_layout;
  L out;
  out.lock_right = width;
  out.lock_left = width - lock_width;
  out.text_y = (height - text_height) / 2;
  out.lag_right = out.lock_left - L::kGap;
  out.lag_left = out.lag_right - lag_width;
  out.time_right = out.lag_left - L::kGap;
  out.time_left = out.time_right - time_width;

  const int sky_end = out.time_left - L::kGap;
  // Example: width 200, lock 16, and lag and time 50 each give time_left 64 and sky_end 54. Every
  // field then moves right by 67, leaving the sky 21 pixels wide.
  if (sky_end < L::kSkyEndAtLeast) {
    const int shift = L::kSkyEndAtLeast - sky_end;
    for (int* x : {&out.time_left, &out.time_right, &out.lag_left, &out.lag_right, &out.lock_left, &out.lock_right}) {
      *x += shift;
    }
  }
  out.sky_width = out.time_left - L::kGap - L::kSkyLeft;
  out.sky_height = height - 2;
  return out;
}
