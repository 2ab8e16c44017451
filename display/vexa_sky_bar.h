// The sky over the character, drawn in a strip of the status bar: a sky
// colour that follows the in-game time of day, dawn and dusk glows at the
// ends, drifting stars, the sun and the moon, all dimmed when the sky is
// overcast or seen from indoors, and an empty grey box when it cannot be
// seen. The strip scrolls two of its widths per in-game day. Toolkit-free:
// the owner stores the values here and paints the strip into its bitmap.
#pragma once

#include "automap/vexa_color.h"

class vexa_bitmap;

struct vexa_sky_star {
  double u;  // horizontal fraction of two strip widths, [0, 1)
  double v;  // vertical fraction of two strip heights, [0, 1)
  vexa_color color;
};

class vexa_sky_bar {
 public:
  static constexpr int kStars = 200;
  static constexpr int kMinutesPerDay = 1440;

  // The stars are drawn once here from the process-wide random generator.
  vexa_sky_bar();

  // The minute is brought into one day first: the server's number drives the
  // sun's place and the products of the painting. True when anything changed.
  bool set_sky(int outside, int sky_visible, int overcast, int fourth, int minute);

  // The view in words.
  const wchar_t* tooltip() const;
  // The whole strip, the bitmap's size.
  void render(vexa_bitmap& bitmap) const;

  int outside() const { return outside_; }
  int sky_visible() const { return sky_visible_; }
  int overcast() const { return overcast_; }
  int minute() const { return minute_; }
  const vexa_sky_star& star(int i) const { return stars_[i]; }

 private:
  bool dim() const { return overcast_ || !outside_; }

  int outside_ = 0;
  int sky_visible_ = 0;
  int overcast_ = 0;
  int fourth_ = 0;  // sent with the others, not drawn
  int minute_ = 0;
  bool has_values_ = false;
  vexa_sky_star stars_[kStars];
};
