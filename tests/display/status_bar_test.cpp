/*
 * Tests for the status bar, which lays out its fields from the right edge and draws lag, time,
 * status icons, a scroll-lock icon and a sky strip into a bitmap. The fixture gives the bar the
 * fake font and solid-colour icons, then sizes it to 780 by 21. Each test calls setters, renders,
 * and compares pixels either with fixed colours or with the same text drawn alone in the same
 * font. The recording view counts repaint requests, and the fake owner records the unlock and show
 * calls the bar makes back to it.
 */
#include "display/vexa_status_bar.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "display/vexa_status_bar_owner.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/recording_status_display_view.h"

namespace {

constexpr int kW = 780;
constexpr int kH = 21;

// Owner whose answers the tests set directly; unlock_main_display both counts the call and clears
// locked, so a second click on the lock finds nothing to unlock.
class fake_owner : public vexa_status_bar_owner {
 public:
  int locked = 0;
  int unlocks = 0;
  int sky_bar = 1;
  std::vector<int> shown;

  int main_display_locked() const override { return locked; }
  void unlock_main_display() override {
    ++unlocks;
    locked = 0;
  }
  int sky_bar_enable() const override { return sky_bar; }
  void show_status_bar(int on) override { shown.push_back(on); }
};

vexa_bitmap solid_icon(int w, int h, const vexa_color& c) {
  vexa_bitmap icon(w, h);
  icon.Clear(c);
  return icon;
}

// An opaque icon pixel as DrawBitmapUseAlpha leaves it.
vexa_color drawn(const vexa_color& c) { return vexa_color{c.red * 255 / 256, c.green * 255 / 256, c.blue * 255 / 256}; }

bool same(const vexa_pixel& p, const vexa_color& c) { return p.red == c.red && p.green == c.green && p.blue == c.blue; }

int text_width(const char* text) {
  int w = 0, h = 0;
  vexa_bitmap::GetTextExtent(fake_font(), text, w, h);
  return w;
}

int text_height(const char* text) {
  int w = 0, h = 0;
  vexa_bitmap::GetTextExtent(fake_font(), text, w, h);
  return h;
}

class status_bar_test : public ::testing::Test {
 protected:
  // Font and images are set before on_resize, because the layout is computed at resize from the
  // text extents and the lock image's width; the narrow test shows a 24-wide lock moving lock_left
  // to kW - 24.
  status_bar_test() {
    bar.set_font(fake_font());
    const vexa_bitmap* icons[vexa_status_bar::kIcons] = {&icon_images[0], &icon_images[1], &icon_images[2],
                                                         &icon_images[3], &icon_images[4]};
    bar.set_icon_images(&lock_image, icons);
    bar.on_resize(kW, kH);
  }

  const vexa_bitmap& paint() {
    bar.render(bitmap);
    return bitmap;
  }

  // The text drawn alone on black at (x, y) matches the bar there, over the text's extent.
  void expect_text_at(const char* text, int x, int y, const vexa_color& color) {
    vexa_bitmap alone(kW, kH);
    alone.DrawTextTransparent(fake_font(), text, x, y, color);
    const int w = text_width(text);
    const int h = text_height(text);
    int differing = 0;
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) {
        const vexa_pixel a = alone.pixel(col, row);
        const vexa_pixel b = bitmap.pixel(col, row);
        differing += a.red != b.red || a.green != b.green || a.blue != b.blue;
      }
    }
    EXPECT_EQ(differing, 0) << "'" << text << "' at " << x << "," << y;
  }

  // Rows 0 and kH - 1 are skipped because the bar's white frame runs along them; x2 is inclusive.
  bool any_colour_in(int x1, int x2, const vexa_color& c) const {
    for (int y = 1; y < kH - 1; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (same(bitmap.pixel(x, y), c)) return true;
      }
    }
    return false;
  }

  // view and owner are declared before bar, so both exist when bar is built from references to
  // them; the images are declared before bar as well.
  recording_status_display_view view;
  fake_owner owner;
  vexa_bitmap lock_image = solid_icon(16, 16, {200, 40, 40});
  static constexpr vexa_color kIconColors[vexa_status_bar::kIcons] = {
      {10, 200, 30}, {20, 30, 200}, {200, 200, 30}, {30, 200, 200}, {200, 30, 200}};
  vexa_bitmap icon_images[vexa_status_bar::kIcons] = {
      solid_icon(16, 16, kIconColors[0]), solid_icon(16, 16, kIconColors[1]), solid_icon(16, 16, kIconColors[2]),
      solid_icon(16, 16, kIconColors[3]), solid_icon(16, 16, kIconColors[4])};
  vexa_status_bar bar{view, owner};
  vexa_bitmap bitmap{kW, kH};
};

// Reading from the right: a lock 16 wide flush with kW, a 10-pixel gap, a lag field as wide as
// "00000 ms", a gap, a time field as wide as "00:00 pm", and a gap. The sky gets what is left
// between x = 100 and that last gap, inset one row at the top and bottom.
TEST_F(status_bar_test, FieldsLineUpFromTheRightEdge) {
  const int lag_w = text_width("00000 ms");
  const int time_w = text_width("00:00 pm");
  const vexa_status_bar_layout& l = bar.layout();
  EXPECT_EQ(l.lock_right, kW);
  EXPECT_EQ(l.lock_left, kW - 16);
  EXPECT_EQ(l.text_y, (kH - text_height("00000 ms")) / 2);
  EXPECT_EQ(l.lag_right, kW - 16 - 10);
  EXPECT_EQ(l.lag_left, l.lag_right - lag_w);
  EXPECT_EQ(l.time_right, l.lag_left - 10);
  EXPECT_EQ(l.time_left, l.time_right - time_w);
  EXPECT_EQ(l.sky_x, 100);
  EXPECT_EQ(l.sky_y, 1);
  EXPECT_EQ(l.sky_width, l.time_left - 10 - 100);
  EXPECT_EQ(l.sky_height, kH - 2);
}

// At width 200 the sky keeps a width of 21, so the time starts at 100 + 21 + 10 = 131. The fields
// then run rightwards past the bar's edge instead of squeezing the sky. All icon pointers are null
// here.
TEST_F(status_bar_test, NarrowBarPushesTheFieldsRightToKeepTheSky) {
  const int lag_w = text_width("00000 ms");
  const int time_w = text_width("00:00 pm");
  const vexa_bitmap wide_lock = solid_icon(24, 16, {1, 2, 3});
  const vexa_bitmap* icons[vexa_status_bar::kIcons] = {};
  bar.set_icon_images(&wide_lock, icons);
  bar.on_resize(200, kH);
  const vexa_status_bar_layout& l = bar.layout();
  EXPECT_EQ(l.sky_width, 21);
  EXPECT_EQ(l.time_left, 131);
  EXPECT_EQ(l.time_right, 131 + time_w);
  EXPECT_EQ(l.lag_left, l.time_right + 10);
  EXPECT_EQ(l.lag_right, l.lag_left + lag_w);
  EXPECT_EQ(l.lock_left, l.lag_right + 10);
  EXPECT_EQ(l.lock_right, l.lock_left + 24);
  EXPECT_GT(l.lock_right, 200);

  bar.on_resize(kW, kH);
  EXPECT_EQ(bar.layout().lock_left, kW - 24) << "the lock icon's own width";
}

TEST_F(status_bar_test, LagAndTimeTexts) {
  bar.set_lag(250);
  bar.set_time_and_sky("3:05 pm", 1, 1, 0, 0, 900);
  paint();
  const vexa_status_bar_layout& l = bar.layout();
  // The lag is padded to the field's width and drawn in green from lag_left; the time is
  // right-aligned to time_right in grey.
  expect_text_at("  250 ms", l.lag_left, l.text_y, vexa_color{0, 255, 0});
  expect_text_at("3:05 pm", l.time_right - text_width("3:05 pm"), l.text_y, vexa_color{192, 192, 192});

  bar.set_lag(0);
  paint();
  // A lag of 0 draws nothing in the lag field.
  EXPECT_FALSE(any_colour_in(l.lag_left, l.lag_right, vexa_color{0, 255, 0})) << "no lag shown";

  // Server numbers beyond five digits are drawn whole.
  bar.set_lag(INT_MAX);
  paint();
  // Values wider than the five-digit field start at lag_left and overrun it rather than being cut.
  expect_text_at("2147483647 ms", l.lag_left, l.text_y, vexa_color{0, 255, 0});
  bar.set_lag(INT_MIN);
  paint();
  expect_text_at("-2147483648 ms", l.lag_left, l.text_y, vexa_color{0, 255, 0});
}

TEST_F(status_bar_test, StatusIconsAtTheirPlaces) {
  // The fifth value is 5, not 1: any non-zero value shows its icon, so icons 0, 2 and 4 are drawn.
  bar.set_icons(1, 0, 1, 0, 5);
  paint();
  for (int i = 0; i < vexa_status_bar::kIcons; ++i) {
    // Each icon is 16 by 16 at x = 2 + 18i, row 2, followed by a 2-pixel black gap.
    const int x = 2 + 18 * i;
    const vexa_pixel p = bitmap.pixel(x, 2);
    const vexa_color want = i % 2 == 0 ? drawn(kIconColors[i]) : vexa_color{0, 0, 0};
    EXPECT_TRUE(same(p, want)) << "icon " << i;
    EXPECT_TRUE(same(bitmap.pixel(x + 15, 17), want)) << "icon " << i << " far corner";
    EXPECT_TRUE(same(bitmap.pixel(x + 16, 2), vexa_color{0, 0, 0})) << "gap after icon " << i;
  }
}

TEST_F(status_bar_test, LockIconShowsWhileLockedAndAClickOnItUnlocks) {
  const vexa_status_bar_layout& l = bar.layout();
  paint();
  EXPECT_TRUE(same(bitmap.pixel(l.lock_left + 4, 4), vexa_color{0, 0, 0}));

  owner.locked = 1;
  bar.scroll_lock_changed();
  paint();
  EXPECT_TRUE(same(bitmap.pixel(l.lock_left + 4, 4), drawn(vexa_color{200, 40, 40})));
  EXPECT_TRUE(same(bitmap.pixel(l.lock_left - 1, 4), vexa_color{0, 0, 0}));

  // The hit area starts exactly at lock_left; one pixel to its left is not a click on the lock.
  EXPECT_FALSE(bar.left_click(l.lock_left - 1));
  EXPECT_EQ(owner.unlocks, 0);
  const int repaints = view.repaints;
  EXPECT_TRUE(bar.left_click(l.lock_left));
  EXPECT_EQ(owner.unlocks, 1);
  // A successful unlock asks the view for exactly one repaint.
  EXPECT_EQ(view.repaints, repaints + 1);
  paint();
  EXPECT_TRUE(same(bitmap.pixel(l.lock_left + 4, 4), vexa_color{0, 0, 0}));

  EXPECT_FALSE(bar.left_click(l.lock_left + 2)) << "nothing to unlock";
  EXPECT_EQ(owner.unlocks, 1);
}

TEST_F(status_bar_test, TooltipsByPointerPlace) {
  bar.set_icons(0, 1, 0, 0, 1);
  bar.set_time_and_sky("noon", 1, 1, 1, 0, 720);
  const vexa_status_bar_layout& l = bar.layout();
  const std::wstring lag = L"This is the round trip server ping time.\nValues above 500 ms indicate network lag.";
  struct tip_case {
    int x, locked;
    const wchar_t* tip;
  } const cases[] = {
      {2, 0, nullptr},                              // icon 0 not shown
      {20, 0, L"You are asleep."},                  // icon 1, first column
      {37, 0, L"You are asleep."},                  // icon 1, last column
      {2 + 18 * 4 + 5, 0, L"Spell 'sickening touch'"},
      {95, 0, nullptr},                             // between the icons and the sky
      {150, 0, L"It is cloudy and overcast."},      // the sky
      {l.time_left, 0, L"This is the in-game time of day."},
      {l.time_right, 0, L"This is the in-game time of day."},
      {l.lag_left, 0, lag.c_str()},
      {l.lag_right, 0, lag.c_str()},
      {l.lock_left + 3, 1, L"Scrolling is locked (click to unlock)."},
      {l.lock_left + 3, 0, nullptr},
  };
  for (const tip_case& c : cases) {
    owner.locked = c.locked;
    const wchar_t* tip = bar.tooltip_at(c.x, 5);
    if (!c.tip) {
      EXPECT_EQ(tip, nullptr) << "x " << c.x;
    } else {
      EXPECT_STREQ(tip, c.tip) << "x " << c.x;
    }
  }
  bar.show_sky(0);
  EXPECT_EQ(bar.tooltip_at(150, 5), nullptr) << "no sky, no sky tooltip";
}

TEST_F(status_bar_test, SkyInItsStripUnderTheFrame) {
  bar.set_time_and_sky("noon", 1, 1, 0, 0, 720);
  paint();
  const vexa_status_bar_layout& l = bar.layout();
  // Eight pixels inside the strip's right end keeps the check clear of the side line and of the
  // noon sun.
  const int sky_x = l.sky_x + l.sky_width - 8;  // near the strip's right end, away from the sun
  EXPECT_TRUE(same(bitmap.pixel(sky_x, 3), vexa_color{85, 170, 255}));
  EXPECT_TRUE(same(bitmap.pixel(l.sky_x, 3), vexa_color{255, 255, 255})) << "the sky's side line";
  EXPECT_TRUE(same(bitmap.pixel(l.sky_x - 1, 3), vexa_color{0, 0, 0}));
  EXPECT_TRUE(same(bitmap.pixel(sky_x, 0), vexa_color{255, 255, 255})) << "the bar's frame on top";
  EXPECT_TRUE(same(bitmap.pixel(sky_x, kH - 1), vexa_color{255, 255, 255})) << "and at the bottom";

  bar.show_sky(0);
  paint();
  EXPECT_TRUE(same(bitmap.pixel(sky_x, 3), vexa_color{0, 0, 0}));
}

// Setters called between renders share one repaint request. After a render, values equal to those
// already held ask for none, while a changed minute alone or a changed time text alone each ask
// for one.
TEST_F(status_bar_test, OneRepaintRequestPerRenderAndNoneForSameValues) {
  paint();
  const int before = view.repaints;
  bar.set_lag(120);
  bar.set_lag(130);
  bar.set_icons(1, 1, 0, 0, 0);
  bar.set_time_and_sky("6:00 am", 1, 1, 0, 0, 360);
  EXPECT_EQ(view.repaints, before + 1);
  paint();

  bar.set_lag(130);
  bar.set_icons(1, 1, 0, 0, 0);
  bar.set_time_and_sky("6:00 am", 1, 1, 0, 0, 360);
  bar.show_sky(1);
  EXPECT_EQ(view.repaints, before + 1) << "nothing changed";

  bar.set_time_and_sky("6:00 am", 1, 1, 0, 0, 361);
  EXPECT_EQ(view.repaints, before + 2) << "the sky alone changed";
  paint();
  bar.set_time_and_sky("6:01 am", 1, 1, 0, 0, 361);
  EXPECT_EQ(view.repaints, before + 3) << "the time text alone changed";
}

TEST_F(status_bar_test, ResetClearsHidesAndFollowsTheSkySetting) {
  bar.set_lag(300);
  bar.set_time_and_sky("dusk", 1, 1, 0, 0, 1100);
  bar.set_icons(1, 1, 1, 1, 1);
  bar.show_sky(0);
  owner.sky_bar = 1;
  bar.reset();
  EXPECT_EQ(bar.lag_ms(), 0);
  EXPECT_STREQ(bar.time_text(), "");
  for (int i = 0; i < vexa_status_bar::kIcons; ++i) EXPECT_EQ(bar.icon_shown(i), 0);
  EXPECT_EQ(bar.sky_shown(), 1);
  // reset asks the owner to hide the status bar once, and takes the sky's visibility from
  // sky_bar_enable rather than from the earlier show_sky(0).
  EXPECT_EQ(owner.shown, std::vector<int>{0});

  owner.sky_bar = 0;
  bar.reset();
  EXPECT_EQ(bar.sky_shown(), 0);
}

}  // namespace
