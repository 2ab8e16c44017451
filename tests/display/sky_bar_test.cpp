#include "display/vexa_sky_bar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automap/vexa_bitmap.h"

namespace {

constexpr int kW = 400;
constexpr int kH = 20;

bool same(const vexa_pixel& p, const vexa_color& c) { return p.red == c.red && p.green == c.green && p.blue == c.blue; }

std::string text(const vexa_pixel& p) {
  return std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue);
}

class sky_bar_test : public ::testing::Test {
 protected:
  const vexa_bitmap& paint(int outside, int visible, int overcast, int minute) {
    sky.set_sky(outside, visible, overcast, 0, minute);
    sky.render(bitmap);
    return bitmap;
  }

  // Where a star lands, worked out on its own from the star's fractions.
  bool star_at(int x, int y) const {
    const int64_t two_w = 2 * kW;
    for (int i = 0; i < vexa_sky_bar::kStars; ++i) {
      int64_t sx = two_w * sky.minute() / 1440 + static_cast<int64_t>(two_w * sky.star(i).u);
      if (sx > two_w) sx -= two_w;
      if (sx == x && static_cast<int>(2.0 * kH * sky.star(i).v) == y) return true;
    }
    return false;
  }

  // A pixel of the open sky at row y, away from the stars, the discs and the ends.
  vexa_pixel open_sky(int y, int from_x) const {
    for (int x = from_x; x < kW - kW / 8; ++x) {
      if (!star_at(x, y)) return bitmap.pixel(x, y);
    }
    ADD_FAILURE() << "no star-free pixel";
    return vexa_pixel{};
  }

  // The middle of the widest run of this colour along the disc row.
  int disc_centre(const vexa_color& c) const {
    int best_start = -1, best_len = 0;
    for (int x = 0; x < kW;) {
      if (!same(bitmap.pixel(x, kH / 2), c)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < kW && same(bitmap.pixel(end, kH / 2), c)) ++end;
      if (end - x > best_len) best_start = x, best_len = end - x;
      x = end;
    }
    return best_len ? best_start + best_len / 2 : -1;
  }

  vexa_sky_bar sky;
  vexa_bitmap bitmap{kW, kH};
};

TEST_F(sky_bar_test, SkyColourFollowsTheTimeOfDayAndDimsUnderCloudOrIndoors) {
  struct sky_case {
    int outside, overcast, minute;
    vexa_color sky;
  } const cases[] = {
      {1, 0, 720, {85, 170, 255}},  // noon
      {1, 1, 720, {69, 138, 208}},  // overcast noon
      {0, 0, 720, {69, 138, 208}},  // seen from indoors
      {1, 0, 0, {0, 0, 0}},         // midnight
      {1, 0, 1300, {0, 0, 0}},      // night
      {1, 0, 397, {41, 83, 125}},   // dawn ramp: g = 37 * 255 / 75 = 125
      {1, 0, 1140, {68, 136, 204}}, // dusk ramp: g = 60 * 255 / 75 = 204
      {1, 0, 435, {85, 170, 255}},  // full day from here
      {1, 0, 1199, {1, 2, 3}},      // last minute of the evening ramp
  };
  for (const sky_case& c : cases) {
    paint(c.outside, 1, c.overcast, c.minute);
    const vexa_pixel p = open_sky(2, kW / 8 + 2);
    EXPECT_TRUE(same(p, c.sky)) << "minute " << c.minute << " overcast " << c.overcast << " outside " << c.outside
                                << ": " << text(p);
  }
}

TEST_F(sky_bar_test, DawnAndDuskGlowAtTheirEnds) {
  // Minute 405: the dawn glow peaks, (255, 127, 153) at the left fading to the sky.
  paint(1, 1, 0, 405);
  vexa_pixel left = bitmap.pixel(1, 1);
  EXPECT_GE(left.red, 240) << text(left);
  EXPECT_NEAR(left.green, 127, 5) << text(left);
  EXPECT_NEAR(left.blue, 153, 5) << text(left);
  const vexa_pixel inner = bitmap.pixel(kW / 8, 1);
  EXPECT_NEAR(inner.red, 51, 6) << text(inner);
  EXPECT_TRUE(same(bitmap.pixel(kW - 2, 1), vexa_color{51, 102, 153})) << "no dusk glow at dawn";

  // Minute 1140: the dusk glow peaks at the right.
  paint(1, 1, 0, 1140);
  const vexa_pixel right = bitmap.pixel(kW - 2, 1);
  EXPECT_GE(right.red, 240) << text(right);
  EXPECT_NEAR(right.blue, 204, 5) << text(right);
  left = bitmap.pixel(1, 1);
  EXPECT_TRUE(same(left, vexa_color{68, 136, 204})) << "no dawn glow at dusk: " << text(left);

  // Noon: neither.
  paint(1, 1, 0, 720);
  EXPECT_TRUE(same(bitmap.pixel(1, 1), vexa_color{85, 170, 255}));
  EXPECT_TRUE(same(bitmap.pixel(kW - 2, 1), vexa_color{85, 170, 255}));
}

TEST_F(sky_bar_test, SunAndMoonCrossTheStripWithTheTime) {
  const vexa_color white{255, 255, 255};
  struct disc_case {
    int minute;
    int centre;  // x of the disc's white face
  } const cases[] = {
      {720, kW * 2052 / 1440 + kW - 2 * kW},       // sun, 0.425 W at noon
      {900, kW * 2052 / 1440 + kW * 1800 / 1440 - 2 * kW},  // sun later in the afternoon
      {0, kW * 612 / 1440},                        // moon, 0.425 W at midnight
      {1300, kW * 612 / 1440 + 2 * kW * 1300 / 1440 - 2 * kW},  // moon in the evening
  };
  for (const disc_case& c : cases) {
    paint(1, 1, 0, c.minute);
    EXPECT_NEAR(disc_centre(white), c.centre, 1) << "minute " << c.minute;
  }
  // The rims: yellow around the sun, grey around the moon.
  paint(1, 1, 0, 720);
  const int sun = kW * 2052 / 1440 - kW;
  EXPECT_TRUE(same(bitmap.pixel(sun + kH / 5 + 1, kH / 2), vexa_color{255, 255, 0}));
  paint(1, 1, 0, 0);
  EXPECT_TRUE(same(bitmap.pixel(kW * 612 / 1440 + kH / 5 + 1, kH / 2), vexa_color{192, 192, 192}));
}

TEST_F(sky_bar_test, CloudsGreyTheSunAndMoon) {
  paint(1, 1, 1, 720);
  const int sun = kW * 2052 / 1440 - kW;
  EXPECT_TRUE(same(bitmap.pixel(sun, kH / 2), vexa_color{224, 224, 224}));
  EXPECT_TRUE(same(bitmap.pixel(sun + kH / 5 + 1, kH / 2), vexa_color{208, 208, 208}));
  paint(0, 1, 0, 0);
  const int moon = kW * 612 / 1440;
  EXPECT_TRUE(same(bitmap.pixel(moon, kH / 2), vexa_color{192, 192, 192}));
  EXPECT_TRUE(same(bitmap.pixel(moon + kH / 5 + 1, kH / 2), vexa_color{128, 128, 128}));
}

TEST_F(sky_bar_test, StarsShineAtNightHalfAsBrightIndoorsAndVanishAtNoon) {
  // The last star drawn (so none is drawn over it) inside the strip, clear of the moon.
  auto visible_star = [this](int& x, int& y) {
    for (int i = vexa_sky_bar::kStars - 1; i >= 0; --i) {
      x = static_cast<int>(2 * kW * sky.star(i).u);
      y = static_cast<int>(2.0 * kH * sky.star(i).v);
      if (x < kW && y < kH && std::abs(x - kW * 612 / 1440) > kH && x > 0 && x < kW - 1) return i;
    }
    return -1;
  };
  paint(1, 1, 0, 0);
  int x = 0, y = 0;
  const int i = visible_star(x, y);
  ASSERT_GE(i, 0);
  const vexa_color c = sky.star(i).color;
  EXPECT_TRUE(same(bitmap.pixel(x, y), c)) << text(bitmap.pixel(x, y));

  paint(0, 1, 0, 0);  // indoors: k = 208 / 2 of 208
  EXPECT_TRUE(same(bitmap.pixel(x, y), vexa_color{c.red * 104 / 208, c.green * 104 / 208, c.blue * 104 / 208}));

  paint(1, 1, 0, 720);
  EXPECT_TRUE(same(bitmap.pixel(x, y), vexa_color{85, 170, 255}));
}

TEST_F(sky_bar_test, StarColoursAreBluishOrReddish) {
  for (int i = 0; i < vexa_sky_bar::kStars; ++i) {
    const vexa_sky_star& s = sky.star(i);
    const vexa_color& c = s.color;
    const int top = std::max(c.red, c.blue);
    EXPECT_TRUE(top >= 192 && top <= 255) << i;
    EXPECT_TRUE((c.blue >= c.green && c.green >= c.red) || (c.red >= c.green && c.green >= c.blue)) << i;
    EXPECT_TRUE(s.u >= 0 && s.u < 1 && s.v >= 0 && s.v < 1) << i;
  }
}

TEST_F(sky_bar_test, HiddenSkyIsAnEmptyGreyBox) {
  paint(1, 0, 0, 720);
  EXPECT_TRUE(same(bitmap.pixel(0, 5), vexa_color{160, 160, 160}));
  EXPECT_TRUE(same(bitmap.pixel(kW - 1, 5), vexa_color{160, 160, 160}));
  EXPECT_TRUE(same(bitmap.pixel(kW * 2052 / 1440 - kW, kH / 2), vexa_color{0, 0, 0})) << "no sun";
  EXPECT_TRUE(same(bitmap.pixel(kW / 2, 1), vexa_color{0, 0, 0}));
  EXPECT_STREQ(sky.tooltip(), L"You can't see the sky from here.");
}

TEST_F(sky_bar_test, TooltipDescribesTheView) {
  EXPECT_STREQ(sky.tooltip(), L"The current view of the sky is displayed here.");
  struct tip_case {
    int outside, visible, overcast;
    const wchar_t* tip;
  } const cases[] = {
      {1, 1, 1, L"It is cloudy and overcast."},
      {0, 1, 1, L"You can see the overcast sky from here."},
      {1, 1, 0, L"The sky is clear."},
      {0, 1, 0, L"You can see the clear sky from here."},
      {0, 0, 1, L"You can't see the sky from here."},
  };
  for (const tip_case& c : cases) {
    sky.set_sky(c.outside, c.visible, c.overcast, 0, 600);
    EXPECT_STREQ(sky.tooltip(), c.tip);
  }
}

TEST_F(sky_bar_test, UnchangedValuesAskForNoRepaint) {
  EXPECT_TRUE(sky.set_sky(1, 1, 0, 3, 600));
  EXPECT_FALSE(sky.set_sky(1, 1, 0, 3, 600));
  EXPECT_FALSE(sky.set_sky(1, 1, 0, 3, 600 + 1440)) << "the same minute of another day";
  EXPECT_TRUE(sky.set_sky(1, 1, 0, 4, 600));
  EXPECT_TRUE(sky.set_sky(1, 1, 0, 4, 601));
}

// The server's minute is brought into one day: a minute past the day's end
// would push the sun off the strip and the sky black at noon, and a huge one
// overflow the strip's offset.
TEST_F(sky_bar_test, MinuteOutsideTheDayWrapsIntoIt) {
  const struct {
    int sent, kept;
  } cases[] = {{720 + 1440, 720}, {720 - 1440, 720}, {-1, 1439}, {1440, 0},
               {INT_MAX, INT_MAX % 1440}, {INT_MIN, ((INT_MIN % 1440) + 1440) % 1440}};
  for (const auto& c : cases) {
    sky.set_sky(1, 1, 0, 0, c.sent);
    EXPECT_EQ(sky.minute(), c.kept) << c.sent;
  }
  paint(1, 1, 0, 720 + 1440);
  EXPECT_TRUE(same(open_sky(2, kW / 8 + 2), vexa_color{85, 170, 255}));
  EXPECT_NEAR(disc_centre(vexa_color{255, 255, 255}), kW * 2052 / 1440 - kW, 1);
}

}  // namespace

namespace {

// A strip wide enough that 2 x width x minute passes 32 bits: the moon must
// still be where the day puts it.
TEST(sky_bar_wide_test, PlacesStayRightPast32BitProducts) {
  constexpr int w = 1600000;
  vexa_sky_bar sky;
  sky.set_sky(1, 1, 0, 0, 1400);
  vexa_bitmap bitmap(w, 1);
  sky.render(bitmap);
  const int64_t moon = int64_t{w} * 612 / 1440 + int64_t{2} * w * 1400 / 1440 - 2 * int64_t{w};
  const vexa_pixel p = bitmap.pixel(static_cast<int>(moon), 0);
  EXPECT_EQ(p.red + p.green + p.blue, 3 * 255) << "moon face at " << moon;
}

}  // namespace
