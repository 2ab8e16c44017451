// The pane at cell size 9: P = 165, centre (82, 82); the map bitmap is drawn
// at 82 - 103 - 1 = -22 less the slide offset.
#include <gtest/gtest.h>

#include <string>

#include "automap/vexa_automap_arrows.h"
#include "automap/vexa_automap_renderer.h"
#include "automap/vexa_automap_terrain.h"
#include "tests/automap/automap_fixture.h"
#include "tests/support/fake_glyph_source.h"

namespace {

// P is the pane's side in pixels and C is P / 2 rounded down, its centre pixel; the marker, the
// zoom squares, the arrows and the sector checks below are all placed relative to C.
constexpr int P = 165;
constexpr int C = 82;

// Every test gets a two-entry terrain table and a logged-in renderer with 9-pixel cells. The
// renderer draws for a recording view, and that view keeps the commands that clicks send.
class AutomapPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two base colours make room terrain 0 and 1 valid. The zero shade and highlight lists mean
    // both are derived from the base, as the terrain test shows.
    set_terrain_table({0xc86432, 0xf0f0f0}, {0, 0}, {0, 0}, {0, 0});
    // Logged out, the render is all black (see LoggedOutIsBlack), so any test that looks at map
    // content needs this.
    map_.set_logged_in(true);
  }
  void show(const block_writer& block) {
    const std::string text = block.text();
    // The block reaches the renderer the way socket data does: one buffer and its length.
    map_.display_socket_data(text.data(), text.size());
  }
  vexa_bitmap paint() {
    vexa_bitmap pane(P, P);
    // Every pixel starts as (1, 2, 3). No expected colour in these tests equals it, so a pixel the
    // render leaves untouched fails the checks.
    pane.Clear(vexa_color{1, 2, 3});
    map_.render(pane, fake_font());
    return pane;
  }

  recording_automap_view view_;
  // view_ is declared before map_, so it is constructed first and is ready when map_ takes it. The
  // 9 is the cell size that the header's numbers use.
  vexa_automap_renderer map_{view_, 9};
};

TEST_F(AutomapPaint, LoggedOutIsBlack) {
  // A room is loaded first, so the black pane comes from the logged-out state and not from an
  // empty map.
  show(block_writer().room(11, 11, 0, 0, 9));
  map_.set_logged_in(false);
  const vexa_bitmap pane = paint();
  // Stepping by 8 samples a 21 x 21 grid across the 165-pixel pane.
  for (int y = 0; y < P; y += 8) {
    for (int x = 0; x < P; x += 8) ASSERT_TRUE(shows(pane, x, y, kAutomapBlack));
  }
}

TEST_F(AutomapPaint, TheMapSitsUnderThePlayerAtItsSlideOffset) {
  show(block_writer().room(11, 11, 0, 0, 9).room(9, 13, 1, 0, 5).move('A'));
  // 18 is two cells of 9 pixels, the slide left after the move.
  ASSERT_EQ(map_.slide_y(), 18);
  // Each pass paints before it animates, so the offset is checked at the first frame and again
  // after one and two steps.
  for (int step = 0; step < 3; ++step) {
    const vexa_bitmap pane = paint();
    const int ox = C - 103 - 1 - map_.slide_x();
    // With slide_y at 18, oy = 82 - 104 - 18 = -40 on the first pass, so pane row 0 shows map row
    // 40.
    const int oy = C - 103 - 1 - map_.slide_y();
    // Away from the marker, every pane pixel is the map's.
    for (int y = 0; y < P; y += 3) {
      // x stays below 60 so the samples keep clear of the player marker drawn around C = 82.
      for (int x = 0; x < 60; x += 3) {
        ASSERT_TRUE(same_pixel(pane.pixel(x, y), map_.map().pixel(x - ox, y - oy))) << x << "," << y;
      }
    }
    map_.animate();
  }
}

TEST_F(AutomapPaint, ThePlayerIsADiamondThatStandsOutFromTheGround) {
  struct marker_case {
    const char* name;
    int terrain;  // -1: no room under the player
    vexa_color color;
  };
  // Base (200, 100, 50): red at or above 176 gives 0; (240, 240, 240) gives black.
  const marker_case cases[] = {
      {"no room", -1, kAutomapWhite}, {"dark ground", 0, {0, 255, 255}}, {"light ground", 1, kAutomapBlack}};
  // All cases share one renderer. Each case shows a fresh block, and only that block's room
  // decides the ground under the player.
  for (const marker_case& c : cases) {
    block_writer block;
    if (c.terrain >= 0) block.room(11, 11, c.terrain, 0, 9);
    show(block);
    // Animation runs until animate returns false, so no slide is left and the marker sits exactly
    // at C.
    while (map_.animate()) {
    }
    const vexa_bitmap pane = paint();
    // Radius h = 4 and 3 around the centre.
    for (const auto& p : {std::make_pair(C - 4, C), std::make_pair(C, C - 4), std::make_pair(C + 4, C),
                          std::make_pair(C, C + 4), std::make_pair(C - 3, C), std::make_pair(C, C + 3)}) {
      EXPECT_TRUE(shows(pane, p.first, p.second, c.color)) << c.name;
    }
  }
}

TEST_F(AutomapPaint, AZoomEffectShowsNestedSquaresInstead) {
  show(block_writer().room(11, 11, 0, 0, 9).last('A'));
  // k = 1: outlines from C + n - 9 to C + 9 - n for n = 0, 1, 2.
  const vexa_bitmap pane = paint();
  // For n = 0 the outline runs from 73 to 91. For n = 2 it runs from 75 to 89. Each check samples
  // the top-left corner, the right edge and the bottom edge.
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(shows(pane, C + n - 9, C + n - 9, kAutomapWhite)) << n;
    EXPECT_TRUE(shows(pane, C + 9 - n, C, kAutomapWhite)) << n;
    EXPECT_TRUE(shows(pane, C, C + 9 - n, kAutomapWhite)) << n;
  }
  // C - 6 = 76 is just inside the innermost outline (75 to 89), and C is its middle. Both are
  // black, so the squares are outlines, not filled.
  EXPECT_TRUE(shows(pane, C - 6, C - 6, kAutomapBlack));
  EXPECT_TRUE(shows(pane, C, C, kAutomapBlack));
}

// The north arrow: at (82, 82 - 67), size 165 * 20 / 250 = 13, u = 3, its tip
// 12 pixels up; (82, 7) lies inside its head.
TEST_F(AutomapPaint, ArrowsShowUnderThePointerInTheColoursOfExitsAndHover) {
  // Animation is settled first, so the pane checks later in this test see the map at rest.
  show(block_writer().room(11, 11, 0, 0, 9));
  while (map_.animate()) {
  }
  EXPECT_FALSE(color_of(paint(), C, 7) == (vexa_color{32, 32, 32})) << "no arrows without the pointer";

  struct arrow_case {
    const char* name;
    int exits;
    bool hovered;
    vexa_color fill, outline;
  };
  // Bit 0x1 gives the north arrow its exit colours; 0x4 leaves it with plain colours. Hovering
  // changes both the fill and the outline of each pair.
  const arrow_case cases[] = {
      {"plain", 0x4, false, {32, 32, 32}, {96, 96, 96}},
      {"an exit", 0x1, false, {32, 64, 32}, kAutomapWhite},
      {"hovered", 0x4, true, {64, 32, 32}, {128, 128, 128}},
      {"hovered exit", 0x1, true, {64, 160, 64}, kAutomapWhite},
  };
  for (const arrow_case& c : cases) {
    map_.set_exits(c.exits);
    // Each case enters again before it moves the pointer. (C, 10) lies in the north sector, like
    // (C, 5) in the sector test, so hovered cases point at the north arrow. (C + 40, C) is east,
    // so the north arrow is drawn unhovered.
    map_.mouse_enter();
    map_.mouse_move(c.hovered ? C : C + 40, c.hovered ? 10 : C);
    const vexa_bitmap pane = paint();
    EXPECT_TRUE(shows(pane, C, 7, c.fill)) << c.name;
    // C - 67 - 12 = 3 is the tip row. Row 2, just above it, must be the black halo around the
    // outline.
    EXPECT_TRUE(shows(pane, C, C - 67 - 12, c.outline)) << c.name << ": the tip";
    EXPECT_TRUE(shows(pane, C, C - 67 - 13, kAutomapBlack)) << c.name << ": the halo";
  }
  // Leaving the pane clears both the hover flag and the hovered sector.
  map_.mouse_leave();
  EXPECT_FALSE(map_.hovering());
  EXPECT_EQ(map_.hovered(), vexa_automap_sector::none);
}

TEST(AutomapArrows, TheSectorUnderThePointer) {
  using S = vexa_automap_sector;
  struct sector_case {
    int x, y;
    S sector;
  };
  // atan(40 / 100) is 21.8 degrees and atan(43 / 100) is 23.3, so the boundary between east and
  // southeast lies between them. 67.6 degrees falls just past the boundary between southeast and
  // south. P * 84 / 100 + 1 = 139 and P * 16 / 100 = 26 mark the corner zones. The right-hand
  // corners give up and down, while the bottom-left corner (0, 164) is still southwest.
  const sector_case cases[] = {
      {C, C, S::none},
      {C + 10, C - 10, S::none},  // within s + 1
      {C + 11, C, S::east},
      {C, C + 11, S::south},
      {C - 40, C, S::west},
      {C, 5, S::north},
      {C + 40, C + 40, S::southeast},
      {C - 40, C + 40, S::southwest},
      {C - 40, C - 40, S::northwest},
      {C + 40, C - 40, S::northeast},
      {C + 100, C + 40, S::east},       // 21.8 degrees
      {C + 100, C + 43, S::southeast},  // 23.3 degrees
      {C + 40, C + 97, S::south},       // 67.6 degrees
      {P * 84 / 100 + 1, P * 84 / 100 + 1, S::down},
      {P - 1, P - 1, S::down},
      {P - 1, 0, S::up},
      {P * 84 / 100 + 1, P * 16 / 100, S::up},
      {0, P - 1, S::southwest},
  };
  for (const sector_case& c : cases) {
    // The sector depends on the pane size, here 165, and on the cell size, 9.
    EXPECT_EQ(automap_sector_at(c.x, c.y, P, 9), c.sector) << c.x << "," << c.y;
  }
}

TEST_F(AutomapPaint, AClickOnAnArrowSendsItsDirection) {
  struct click_case {
    int x, y;
    const char* command;
  };
  // (P - 2, 2) = (163, 2) falls in the top-right up zone and (163, 163) in the bottom-right down
  // zone, past the 138-pixel bound seen in the sector test.
  const click_case cases[] = {
      {C, 5, "north"},      {C + 40, C - 40, "northeast"}, {C + 40, C, "east"}, {C + 40, C + 40, "southeast"},
      {C, C + 40, "south"}, {C - 40, C + 40, "southwest"}, {C - 40, C, "west"}, {C - 40, C - 40, "northwest"},
      {P - 2, 2, "up"},     {P - 2, P - 2, "down"},
  };
  for (const click_case& c : cases) {
    // The commands are cleared before each click, so the size check proves each click sends
    // exactly one command.
    view_.commands.clear();
    map_.mouse_click(c.x, c.y);
    ASSERT_EQ(view_.commands.size(), 1u) << c.command;
    EXPECT_EQ(view_.commands[0], c.command);
  }
  view_.commands.clear();
  // (85, 77) is within the central none zone, like (C + 10, C - 10) in the sector test.
  map_.mouse_click(C + 3, C - 5);
  EXPECT_TRUE(view_.commands.empty()) << "the centre sends nothing";
}

TEST(AutomapArrows, TheArrowShapeFollowsItsAngle) {
  vexa_automap_arrow arrows[kAutomapArrows];
  // The layout fills every slot for a pane of side P. The indices used below are 0 for north, 1
  // for east and 9 for southeast.
  automap_arrow_layout(P, arrows);
  vexa_point p[7];
  automap_arrow_points(arrows[0], p);  // north, u = 3
  // The points are offsets from the arrow's centre, in multiples of u = 3. The tip is 4u = 12 up
  // and the head corners are ±4u. The shaft's half-width is 2u = 6 and its foot is 3u = 9 down.
  const vexa_point north[7] = {{0, -12}, {12, 0}, {6, 0}, {6, 9}, {-6, 9}, {-6, 0}, {-12, 0}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(p[i].x, north[i].x) << i;
    EXPECT_EQ(p[i].y, north[i].y) << i;
  }
  automap_arrow_points(arrows[1], p);  // east: the tip points right
  EXPECT_EQ(p[0].x, 12);
  EXPECT_EQ(p[0].y, 0);
  // Diagonals: size P / 10 = 16, u = 4, cs = sn = round(2.83) = 3.
  automap_arrow_points(arrows[9], p);  // southeast, 135 degrees
  EXPECT_EQ(p[0].x, 12);
  EXPECT_EQ(p[0].y, 12);
  // 67 * 71 / 100 = 47, so the southeast arrow sits at x = 129. That is the north arrow's distance
  // of 67, scaled by 0.71, roughly cos 45 degrees.
  EXPECT_EQ(arrows[9].x, C + 67 * 71 / 100);
}

}  // namespace
