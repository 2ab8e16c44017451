/*
 * These tests cover the button colour themes and the images vexa_button draws from them. They
 * check theme selection by index with a fallback to grey, colour-table rows addressed by role
 * constants, background and bevel colours per state and style, hover frames, and how labels are
 * fitted and centred. The theme is global, so the fixture restores grey after every test to keep
 * tests independent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/vexa_button.h"
#include "display/vexa_button_face.h"
#include "display/vexa_button_theme.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/log_capture.h"

namespace {

constexpr int kGrey = 90;

bool same(const vexa_pixel& p, const vexa_color& c) { return p.red == c.red && p.green == c.green && p.blue == c.blue; }

class button_theme_test : public ::testing::Test {
 protected:
  // Restores the grey theme so the next test does not start with whatever theme this one left.
  void TearDown() override { set_button_theme_color(kGrey); }
};

TEST_F(button_theme_test, selects_by_index_and_falls_back_to_grey) {
  struct {
    int index;
    const char* name;
  } cases[] = {{0, "yellow"}, {1, "blue"}, {2, "red"}, {40, "brown"}, {50, "ygreen"},
               {60, "green"}, {70, "cyan"}, {80, "purple"}, {90, "grey"}};
  for (const auto& c : cases) {
    set_button_theme_color(c.index);
    EXPECT_STREQ(current_button_theme().name, c.name) << c.index;
    EXPECT_EQ(current_button_theme().index, c.index);
  }
  set_button_theme_color(1);
  log_capture log;
  // The setter returns whether the theme changed: blue to the unknown 33 falls back to grey and
  // returns true, while grey again returns false.
  EXPECT_TRUE(set_button_theme_color(33));
  EXPECT_STREQ(current_button_theme().name, "grey");
  EXPECT_TRUE(log.contains("Error in set_button_theme_color() - null theme for index 33.\n"));
  EXPECT_FALSE(set_button_theme_color(kGrey)) << "no change, no rebuild";
}

TEST_F(button_theme_test, colour_table_rows_in_role_order) {
  set_button_theme_color(1);
  const vexa_button_theme& blue = current_button_theme();
  EXPECT_TRUE(same(vexa_pixel{48, 48, 192, 255}, blue[kAccent]));
  EXPECT_TRUE(same(vexa_pixel{255, 255, 0, 255}, blue[kActiveText]));
  EXPECT_TRUE(same(vexa_pixel{0, 0, 128, 255}, blue[kPressedHoverFrame]));
  EXPECT_TRUE(same(vexa_pixel{96, 96, 96, 255}, blue[kDisabledText]));
}

// Probes away from the centred label: the background, the light bevel on
// the top-left and the dark one on the bottom-right (swapped when sunken).
TEST_F(button_theme_test, button_images_follow_theme_state_and_style) {
  for (int index : {0, 40, 90}) {
    set_button_theme_color(index);
    const vexa_button_theme& t = current_button_theme();
    vexa_button b;
    b.set_font(&fake_font());
    b.set_label("Go");
    // The probes on the 60 x 30 button: (4,4) is background, (1,10) is the left bevel and (58,10)
    // the right.
    b.place(0, 0, 60, 30);
    struct {
      int state, style, background;
      bool sunken;
    } cases[] = {{0, 1, kActiveBackground, false},
                 {0, 0, kInactiveBackground, false},
                 {1, 1, kPressedBackground, true},
                 {2, 1, kDisabledBackground, false}};
    for (const auto& c : cases) {
      b.set_style(c.style);
      b.set_state(c.state);
      const vexa_bitmap& img = b.current_image();
      const vexa_color bg = t[c.background];
      // Bevel colours derive from the face: light is min(255, (3c + 96) / 2) and dark is c/2. For
      // c = 48 that gives 120 and 24.
      const vexa_color light{std::min(255, (3 * bg.red + 96) / 2), std::min(255, (3 * bg.green + 96) / 2),
                             std::min(255, (3 * bg.blue + 96) / 2)};
      const vexa_color dark{bg.red / 2, bg.green / 2, bg.blue / 2};
      EXPECT_TRUE(same(img.pixel(4, 4), bg)) << index << " state " << c.state;
      EXPECT_TRUE(same(img.pixel(1, 10), c.sunken ? dark : light)) << index << " state " << c.state;
      EXPECT_TRUE(same(img.pixel(58, 10), c.sunken ? light : dark)) << index << " state " << c.state;
    }
  }
}

TEST_F(button_theme_test, hover_draws_the_frame_and_a_theme_change_rebuilds) {
  vexa_button b;
  b.place(0, 0, 40, 20);
  b.pointer_enter();
  // Hovering draws the frame along the top row, so (5,0) shows the hover frame colour.
  EXPECT_TRUE(same(b.current_image().pixel(5, 0), current_button_theme()[kActiveHoverFrame]));
  set_button_theme_color(2);
  // The button keeps its built images, so after the theme change the test marks them stale before
  // reading the image again.
  b.images_stale();
  EXPECT_TRUE(same(b.current_image().pixel(5, 0), current_button_theme()[kActiveHoverFrame]));
  EXPECT_TRUE(same(b.current_image().pixel(5, 5), current_button_theme()[kActiveHoverBackground]));
}

TEST_F(button_theme_test, label_fits_the_width_and_is_drawn_centred) {
  // Fake glyphs: 'W', 'a' and ' ' are 5 wide, 'b' 6.
  struct {
    const char* text;
    int width;
    int fits;
  } cases[] = {{"WWWWWW", 10, 2}, {"WWWWWW", 9, 1}, {"W", 0, 1}, {"", 50, 0}, {"abab", 11, 2}, {"ab", 100, 2}};
  // fitting_length counts leading characters whose widths sum to at most the width, but a
  // non-empty text always counts at least one. "WWWWWW" in 10 fits 5 + 5 = 2, in 9 fits 1, and in
  // 0 still fits 1. "abab" in 11 fits a + b = 11, so 2.
  for (const auto& c : cases) EXPECT_EQ(fitting_length(fake_font(), c.text, c.width), c.fits) << c.text << " " << c.width;
  // The count is capped at 254 even when the width would fit all 300 characters.
  EXPECT_EQ(fitting_length(fake_font(), std::string(300, 'a'), 100000), 254);

  vexa_button b;
  b.set_font(&fake_font());
  b.place(0, 0, 40, 20);
  b.set_label("WW");
  const vexa_color bg = current_button_theme()[kActiveBackground];
  // The label's 10 pixels sit at 40 / 2 - 10 / 2 = 15 .. 24.
  auto touched = [&](int x0, int x1) {
    bool any = false;
    for (int x = x0; x <= x1; ++x) {
      for (int y = 4; y < 16; ++y) any |= !same(b.current_image().pixel(x, y), bg);
    }
    return any;
  };
  EXPECT_TRUE(touched(15, 24));
  EXPECT_FALSE(touched(4, 14));
  EXPECT_FALSE(touched(25, 36));
  b.set_label(std::string(500, 'x'));
  // set_label keeps at most 400 characters.
  EXPECT_EQ(b.label().size(), 400u);
}

}  // namespace
