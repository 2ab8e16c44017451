/*
 * Paints a sky that scrolls with the time of day into a bitmap, from stored view values and a
 * fixed set of random stars. set_sky brings the minute into one day and reports whether anything
 * changed. render maps the minute to a horizontal offset on a sky two bitmap widths wide. It fills
 * the sky colour from the brightness ramp, adds dawn and dusk gradient glows at the strip's ends,
 * and fades the stars against the sky. The sun and moon follow as rimmed discs, and the white side
 * lines are drawn last.
 */
#include "display/vexa_sky_bar.h"

#include <algorithm>
#include <cstdint>

#include "automap/vexa_bitmap.h"
#include "core/vexa_random.h"

namespace {

constexpr int kDay = vexa_sky_bar::kMinutesPerDay;

// Three stars in four (random_next() % 4 not zero) are bluish. Blue is the base b, green averages
// three parts b with one part random_range(b), and red does the same from green. The rest swap the
// roles of red and blue.
vexa_sky_star random_star() {
  vexa_sky_star star;
  star.u = random_unit();
  star.v = random_unit();
  const int b = 191 + random_range(64);
  vexa_color& c = star.color;
  if (random_next() % 4 != 0) {  // bluish
    c.blue = b;
    c.green = (random_range(b) + 3 * b) / 4;
    c.red = (random_range(c.green) + 3 * c.green) / 4;
  } else {  // reddish
    c.red = b;
    c.green = (3 * random_range(b) + b) / 4;
    c.blue = (c.green + 3 * random_range(c.green)) / 4;
  }
  return star;
}

// The sky's brightness: dark at night, ramps of 75 minutes at 6 am and 8 pm.
int sky_brightness(int minute, int full) {
  if (minute < 360) return 0;
  // Example: minute 400 with full 255 gives 40 * 255 / 75 = 136.
  if (minute < 435) return (minute - 360) * full / 75;
  if (minute < 1125) return full;
  if (minute < 1200) return (1200 - minute) * full / 75;
  return 0;
}

// A glow strength climbs to 255 and falls back the same way.
int glow_strength(int o) { return o >= 256 ? 510 - o : o; }

// Each channel is the larger of the glow's share and the sky's own (g/3, 2g/3, g), so a glow never
// darkens the sky beneath it.
vexa_color glow_color(int o, int g) {
  return vexa_color{std::max(o, g / 3), std::max(o / 2, 2 * g / 3), std::max(o / 3, g)};
}

// A place on the two-width sky, back onto it when it runs past.
int64_t wrapped(int64_t x, int64_t two_widths) { return x > two_widths ? x - two_widths : x; }

// A wrapped place is below two widths, so it fits an int.
void draw_disc_pair(vexa_bitmap& bitmap, int64_t cx, int cy, int r, const vexa_color& rim,
                    const vexa_color& face) {
  bitmap.DrawFilledCircle(static_cast<int>(cx), cy, static_cast<float>(r + 1), rim);
  bitmap.DrawFilledCircle(static_cast<int>(cx), cy, static_cast<float>(r), face);
}

}  // namespace

vexa_sky_bar::vexa_sky_bar() {
  for (vexa_sky_star& star : stars_) star = random_star();
}

bool vexa_sky_bar::set_sky(int outside, int sky_visible, int overcast, int fourth, int minute) {
  // The double modulo also handles negatives: -30 becomes 1410, and 1500 becomes 60.
  minute = ((minute % kDay) + kDay) % kDay;
  if (has_values_ && outside == outside_ && sky_visible == sky_visible_ && overcast == overcast_ &&
      fourth == fourth_ && minute == minute_) {
    return false;
  }
  has_values_ = true;
  outside_ = outside;
  sky_visible_ = sky_visible;
  overcast_ = overcast;
  fourth_ = fourth;
  minute_ = minute;
  return true;
}

const wchar_t* vexa_sky_bar::tooltip() const {
  if (!has_values_) return L"The current view of the sky is displayed here.";
  if (!sky_visible_) return L"You can't see the sky from here.";
  if (overcast_) return outside_ ? L"It is cloudy and overcast." : L"You can see the overcast sky from here.";
  return outside_ ? L"The sky is clear." : L"You can see the clear sky from here.";
}

void vexa_sky_bar::render(vexa_bitmap& bitmap) const {
  const int w = bitmap.width();
  const int h = bitmap.height();
  const int64_t two_w = int64_t{2} * w;
  // Example: with w = 100 at minute 720, the offset is 200 * 720 / 1440 = 100, half of the
  // two-width sky.
  const int64_t offset = two_w * minute_ / kDay;

  if (!sky_visible_) {
    const vexa_color grey{160, 160, 160};
    bitmap.Clear(vexa_color{0, 0, 0});
    bitmap.DrawLine(0, 0, 0, h, grey);
    bitmap.DrawLine(w - 1, 0, w - 1, h, grey);
    return;
  }

  const int full = dim() ? 208 : 255;
  const int g = sky_brightness(minute_, full);
  const vexa_color sky{g / 3, 2 * g / 3, g};
  bitmap.Clear(sky);

  // Dawn runs from 5:30 to 8:00. Its 150 minutes scale to 0..509, so the glow peaks at 255 at
  // 6:45.
  if (minute_ >= 330 && minute_ < 480) {
    const vexa_color glow = glow_color(glow_strength((minute_ - 330) * 510 / 150), g);
    bitmap.DrawXGradientRectangle(0, 0, w / 8, h - 1, glow, sky);
  }
  // Dusk runs from 17:30 to 20:30 and is scaled backward from 1230, so the glow rises and then
  // fades over its 180 minutes.
  if (minute_ >= 1050 && minute_ < 1230) {
    const vexa_color glow = glow_color(glow_strength((1230 - minute_) * 510 / 180), g);
    bitmap.DrawXGradientRectangle(w - w / 8, 0, w - 1, h - 1, sky, glow);
  }

  // Stars fade as the sky brightens.
  const int k = dim() ? (full - g) / 2 : full - g;
  // k falls from full to 0 as g rises, so each star channel c * k / full fades out by full
  // daylight. The max keeps a star no darker than the sky behind it.
  for (const vexa_sky_star& star : stars_) {
    const int64_t x = wrapped(offset + static_cast<int64_t>(two_w * star.u), two_w);
    // Only the first of the two widths is visible. Stars placed in the second are skipped until
    // the offset wraps them round.
    if (x >= w) continue;
    // v spans two heights, so y can lie past the bitmap's bottom edge.
    const int y = static_cast<int>(2.0 * h * star.v);
    const vexa_color& c = star.color;
    bitmap.DrawPixel(static_cast<int>(x), y,
                     vexa_color{std::max(c.red * k / full, g / 3), std::max(c.green * k / full, 2 * g / 3),
                                std::max(c.blue * k / full, g)});
  }

  const int cy = h / 2;
  const int r = h / 5;
  // The sun and moon sit 2052 - 612 = 1440 minutes' worth apart, one strip width on the two-width
  // sky. So when one is in view, the other is not.
  const int64_t sun_x = wrapped(int64_t{w} * 2052 / kDay + offset, two_w);
  const int64_t moon_x = wrapped(int64_t{w} * 612 / kDay + offset, two_w);
  if (dim()) {
    draw_disc_pair(bitmap, sun_x, cy, r, vexa_color{208, 208, 208}, vexa_color{224, 224, 224});
    draw_disc_pair(bitmap, moon_x, cy, r, vexa_color{128, 128, 128}, vexa_color{192, 192, 192});
  } else {
    draw_disc_pair(bitmap, sun_x, cy, r, vexa_color{255, 255, 0}, vexa_color{255, 255, 255});
    draw_disc_pair(bitmap, moon_x, cy, r, vexa_color{192, 192, 192}, vexa_color{255, 255, 255});
  }

  const vexa_color white{255, 255, 255};
  bitmap.DrawLine(0, 0, 0, h, white);
  bitmap.DrawLine(w - 1, 0, w - 1, h, white);
}
