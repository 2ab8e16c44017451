// The title row and border of the automap pane at cell size 9: 167 x 188.
#include <gtest/gtest.h>

#include <algorithm>

#include "automap/vexa_automap_display.h"
#include "core/vexa_tick_timer.h"
#include "tests/automap/automap_fixture.h"
#include "tests/support/fake_glyph_source.h"

namespace {

// The accent passed to render, expected on the border.
const vexa_color kAccent{48, 144, 192};
// Title colour during combat.
const vexa_color kCombat{255, 128, 128};

class AutomapDisplay : public ::testing::Test {
 protected:
  // Filled with (9, 9, 9) first, so pixels that render leaves alone keep that grey.
  vexa_bitmap paint() const {
    vexa_bitmap pane(display_.width(), display_.height());
    pane.Clear(vexa_color{9, 9, 9});
    display_.render(pane, fake_font(), kAccent);
    return pane;
  }
  // The title as the display should write it: into a black row at x, with
  // the text's height centred in 20 pixels.
  static vexa_bitmap expected_title(int width, const char* text, int x, const vexa_color& color) {
    // Text y is (20 - h) / 2 + 1, so a 10-pixel-high text starts at row 6, below border row 0.
    vexa_bitmap title(width, 21);
    int w = 0, h = 0;
    vexa_bitmap::GetTextExtent(fake_font(), text, w, h);
    title.DrawTextTransparent(fake_font(), text, x, (20 - h) / 2 + 1, color);
    return title;
  }
  static ::testing::AssertionResult title_matches(const vexa_bitmap& pane, const vexa_bitmap& title) {
    // Compares rows 1 to 20 and columns 1 to width - 2, leaving out the border around the title.
    for (int y = 1; y <= 20; ++y) {
      for (int x = 1; x < pane.width() - 1; ++x) {
        if (!same_pixel(pane.pixel(x, y), title.pixel(x, y))) {
          return ::testing::AssertionFailure() << "at (" << x << "," << y << ") " << describe(pane.pixel(x, y));
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  recording_automap_view view_;
  vexa_automap_display display_{view_, 9};
};

TEST_F(AutomapDisplay, TheTitleRowNamesTheStateOrTheArea) {
  ASSERT_EQ(display_.width(), 167);
  ASSERT_EQ(display_.height(), 188);
  int combat_w = 0, combat_h = 0;
  vexa_bitmap::GetTextExtent(fake_font(), "Combat!", combat_w, combat_h);
  // Centred titles, "  Map  " included, are placed by the width of "Combat!" at x = max(5, 167 / 2
  // - w / 2) = max(5, 83 - w / 2).
  const int centred = std::max(5, 167 / 2 - combat_w / 2);

  display_.set_area_name("Old Road");
  EXPECT_TRUE(title_matches(paint(), expected_title(167, "  Map  ", centred, kAutomapWhite))) << "logged out";

  display_.map().set_logged_in(true);
  // Once logged in, the area name is written from x = 4.
  EXPECT_TRUE(title_matches(paint(), expected_title(167, "Old Road", 4, kAutomapWhite)));

  display_.set_combat(true);
  EXPECT_TRUE(title_matches(paint(), expected_title(167, "Combat!", centred, kCombat)));

  display_.set_combat(false);
  // A null name is stored as the text "(null)".
  display_.set_area_name(nullptr);
  EXPECT_EQ(display_.area_name(), "(null)");
}

TEST_F(AutomapDisplay, TheBorderTakesTheAccentAndFlashes) {
  // Probes all four edges and row 21 under the title, and expects the two outer corners to stay
  // black.
  auto border_is = [&](const vexa_color& c) {
    const vexa_bitmap pane = paint();
    return shows(pane, 5, 0, c) && shows(pane, 0, 50, c) && shows(pane, 166, 50, c) && shows(pane, 50, 187, c) &&
           shows(pane, 50, 21, c) && shows(pane, 0, 0, kAutomapBlack) && shows(pane, 166, 187, kAutomapBlack);
  };
  EXPECT_TRUE(border_is(kAccent));
  EXPECT_TRUE(shows(paint(), 50, 22, vexa_color{9, 9, 9})) << "the map's own window paints below the title";

  display_.flash();
  EXPECT_EQ(view_.shows, 1) << "a flash shows a hidden pane";
  // The first tick turns the border white and the second black; the loop then runs the other
  // kFlashTicks - 2 ticks.
  vexa_tick_timer::advance_all(vexa_automap_display::kFlashTickMs);
  EXPECT_TRUE(border_is(kAutomapWhite));
  vexa_tick_timer::advance_all(vexa_automap_display::kFlashTickMs);
  EXPECT_TRUE(border_is(kAutomapBlack));
  for (int tick = 2; tick < vexa_automap_display::kFlashTicks; ++tick) {
    vexa_tick_timer::advance_all(vexa_automap_display::kFlashTickMs);
  }
  EXPECT_TRUE(border_is(kAccent)) << "back to normal after the last tick";
}

TEST_F(AutomapDisplay, ClearLeavesAnEmptyTitleAndMap) {
  display_.map().set_logged_in(true);
  display_.set_area_name("Old Road");
  display_.set_combat(true);
  display_.clear();
  EXPECT_FALSE(display_.combat());
  EXPECT_EQ(display_.area_name(), "");
  // clear() has already reset both, so setting the same values again must not add a repaint.
  const int repaints = view_.repaints;
  display_.set_combat(false);
  display_.set_area_name("");
  EXPECT_EQ(view_.repaints, repaints) << "a setter that changes nothing asks for no repaint";
}

}  // namespace
