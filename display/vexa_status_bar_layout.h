// Where the status bar's fields go, right to left from the window's right
// edge: the scroll-lock icon, the lag, the time of day, then the sky fills
// what is left from x = 100. On a narrow bar the fields move right past the
// edge rather than squeeze the sky below 21 pixels.
#pragma once

struct vexa_status_bar_layout {
  static constexpr int kSkyLeft = 100;
  static constexpr int kSkyEndAtLeast = 121;
  static constexpr int kGap = 10;

  int text_y = 0;
  int lag_left = 0, lag_right = 0;
  int time_left = 0, time_right = 0;
  int lock_left = 0, lock_right = 0;
  int sky_x = kSkyLeft, sky_y = 1, sky_width = 1, sky_height = 1;
};

// lag_width and text_height: the extent of "00000 ms"; time_width: that of
// "00:00 pm".
vexa_status_bar_layout layout_status_bar(int width, int height, int lock_width, int lag_width, int text_height,
                                         int time_width);
