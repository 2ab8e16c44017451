// Pixel probes of the map's layers at cell size 9 (h = 4): a room (r, c) has
// its centre at (9c + 5, 9r + 5); the player's room (11, 11) at (104, 104).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "automap/vexa_automap_block_parser.h"
#include "automap/vexa_automap_layers.h"
#include "automap/vexa_automap_rand.h"
#include "automap/vexa_automap_terrain.h"
#include "tests/automap/automap_fixture.h"

namespace {

constexpr int S = 9;
const vexa_color kBase{200, 100, 50};
const vexa_color kShade{10, 20, 30};
const vexa_color kHighlight{250, 240, 230};
const vexa_color kOtherBase{40, 80, 160};
const vexa_color kRoadEdge{131, 90, 34};
const vexa_color kRoadCentre{92, 51, 23};
const vexa_color kGreen{0, 128, 0};
const vexa_color kRed{192, 0, 0};

class AutomapLayers : public ::testing::Test {
 protected:
  void SetUp() override { set_terrain_table({0xc86432, 0x2850a0}, {0, 0}, {0x0a141e, 0x010101}, {0xfaf0e6, 0x020202}); }

  vexa_bitmap draw(const block_writer& writer) {
    const std::string text = writer.text();
    parse_automap_block(text.data(), text.size(), block_);
    vexa_bitmap map(23 * S + 1, 23 * S + 1);
    draw_automap_layers(map, block_.grid, S);
    return map;
  }

  vexa_automap_block block_;
};

TEST_F(AutomapLayers, ARoomIsItsColourWithItsOwnTexture) {
  const vexa_bitmap map = draw(block_writer().room(11, 11, 0, 0, 9));
  // The corner patch up-left of the room: only the lower-right room counts,
  // 3/4 of the way in both directions.
  EXPECT_TRUE(shows(map, 96, 96, {200 * 9 / 16, 100 * 9 / 16, 50 * 9 / 16}));
  EXPECT_TRUE(shows(map, 95, 95, {200 * 4 / 16, 100 * 4 / 16, 50 * 4 / 16}));

  // Texture: n = (2s - 3)^2 / 32 highlight pixels, then n shade pixels, from
  // the generator seeded with the room's seed.
  const int span = 2 * S - 3;
  const int n = span * span / 32;
  vexa_automap_rand rand(9);
  std::set<std::pair<int, int>> highlights, shades;
  std::pair<int, int> last;
  for (int k = 0; k < 2 * n; ++k) {
    const int x = 99 - 4 + 2 + rand.next() * span / 32768;
    const int y = 99 - 4 + 2 + rand.next() * span / 32768;
    last = {x, y};
    (k < n ? highlights : shades).insert(last);
  }
  EXPECT_TRUE(shows(map, last.first, last.second, kShade));
  for (int y = 97; y <= 111; ++y) {
    for (int x = 97; x <= 111; ++x) {
      const vexa_color want = shades.count({x, y}) ? kShade : highlights.count({x, y}) ? kHighlight : kBase;
      ASSERT_TRUE(shows(map, x, y, want));
    }
  }
  EXPECT_TRUE(shows(map, 0, 0, kAutomapBlack)) << "no room, no colour";
}

TEST_F(AutomapLayers, NeighbouringRoomsBlendAcrossTheirBoundary) {
  const vexa_bitmap map = draw(block_writer().room(11, 11, 0, 0, 9).room(13, 11, 1, 0, 5));
  // The gradient rows y = 112..114 run in 4 steps from the upper room's colour
  // to the lower one's; the first row has one step.
  auto first_step = [](int from, int to) { return (from * 256 + (to - from) * 256 / 4) >> 8; };
  const vexa_color want{first_step(200, 40), first_step(100, 80), first_step(50, 160)};
  EXPECT_TRUE(shows(map, 104, 112, want));
  EXPECT_TRUE(shows(map, 97, 112, want));
}

TEST_F(AutomapLayers, BoundariesDrawDoorsAndWalls) {
  struct boundary_case {
    const char* name;
    int r, c, value;
    vexa_color color;
    std::vector<std::pair<int, int>> pixels;
  };
  const boundary_case cases[] = {
      {"green below", 12, 11, 2, kGreen, {{100, 113}, {108, 113}, {104, 113}}},
      {"red below", 12, 11, 3, kRed, {{100, 113}, {108, 113}}},
      {"green right", 11, 12, 2, kGreen, {{113, 100}, {113, 108}}},
      {"red right", 11, 12, 3, kRed, {{113, 100}, {113, 108}}},
      {"wall below", 12, 11, 4, kAutomapWhite, {{100, 112}, {108, 112}, {99, 113}, {109, 113}, {100, 114}, {108, 114}}},
      {"wall right", 11, 12, 4, kAutomapWhite, {{112, 100}, {112, 108}, {113, 99}, {113, 109}, {114, 100}, {114, 108}}},
  };
  for (const boundary_case& c : cases) {
    const vexa_bitmap map = draw(
        block_writer().room(11, 11, 0, 0, 9).room(13, 11, 0, 0, 9).room(11, 13, 0, 0, 9).boundary(c.r, c.c, c.value));
    for (const auto& p : c.pixels) EXPECT_TRUE(shows(map, p.first, p.second, c.color)) << c.name;
  }
  const vexa_bitmap plain = draw(block_writer().room(11, 11, 0, 0, 9).room(13, 11, 0, 0, 9).boundary(12, 11, 1));
  // Only the wall joints of the corners reach the ends of the line.
  for (int x = 101; x <= 107; ++x) {
    EXPECT_FALSE(color_of(plain, x, 113) == kAutomapWhite || color_of(plain, x, 113) == kGreen) << x;
  }
}

// Corner (10, 10): x0 = y0 = 90, centre 95, far edge 99.
TEST_F(AutomapLayers, DiagonalPassagesRunEachWay) {
  struct passage_case {
    const char* name;
    block_writer block;
    std::vector<std::pair<int, int>> white, not_white;
  };
  const passage_case cases[] = {
      {"upper-left to lower-right",
       block_writer().room(9, 9, 0, 0, 3).room(11, 11, 1, 0, 9).diagonals(10, 10, 0, 4),
       {{97, 90}, {100, 93}, {90, 97}, {93, 100}, {95, 91}, {91, 95}},
       {{93, 90}, {97, 100}}},
      {"lower-left to upper-right",
       block_writer().room(11, 9, 0, 0, 3).room(9, 11, 1, 0, 9).diagonals(10, 10, 4, 0),
       {{90, 93}, {93, 90}, {97, 100}, {100, 97}},
       {{97, 90}, {90, 97}}},
      {"closed",
       block_writer().room(9, 9, 0, 0, 3).room(11, 11, 1, 0, 9).diagonals(10, 10, 4, 4),
       {},
       {{97, 90}, {100, 93}, {90, 97}, {93, 100}}},
      {"a present neighbour with open sides stops that half",
       block_writer().room(9, 9, 0, 0, 3).room(11, 11, 1, 0, 9).room(9, 11, 0, 0, 5).diagonals(10, 10, 0, 4),
       {{90, 97}, {93, 100}},
       {{97, 90}, {100, 93}}},
      {"walls on both sides of the neighbour let it through",
       block_writer()
           .room(9, 9, 0, 0, 3)
           .room(11, 11, 1, 0, 9)
           .room(9, 11, 0, 0, 5)
           .boundary(9, 10, 4)
           .boundary(10, 11, 4)
           .diagonals(10, 10, 0, 4),
       {{97, 90}, {100, 93}},
       {}},
  };
  for (const passage_case& c : cases) {
    const vexa_bitmap map = draw(c.block);
    for (const auto& p : c.white) EXPECT_TRUE(shows(map, p.first, p.second, kAutomapWhite)) << c.name;
    for (const auto& p : c.not_white) EXPECT_FALSE(color_of(map, p.first, p.second) == kAutomapWhite) << c.name;
  }
}

TEST_F(AutomapLayers, APassageShadesFromOneRoomToTheOther) {
  const vexa_bitmap map = draw(block_writer().room(9, 9, 0, 0, 3).room(11, 11, 1, 0, 9).diagonals(10, 10, 0, 4));
  // The first shading line runs from (94, 91) to (99, 96): six pixels down,
  // ending one step short of the lower-right room's colour.
  auto step = [](int from, int to, int k) { return (from * 256 + k * ((to - from) * 256 / 6)) >> 8; };
  EXPECT_TRUE(shows(map, 99, 96, {step(200, 40, 5), step(100, 80, 5), step(50, 160, 5)}));
}

TEST_F(AutomapLayers, OpenPassagesWithAMarkCrossTheCorner) {
  for (const auto& mark : {std::make_pair(2, kGreen), std::make_pair(3, kRed)}) {
    const vexa_bitmap falling =
        draw(block_writer().room(9, 9, 0, 0, 3).room(11, 11, 1, 0, 9).diagonals(10, 10, mark.first, 4));
    EXPECT_TRUE(shows(falling, 96, 94, mark.second));
    EXPECT_TRUE(shows(falling, 95, 95, mark.second));
    EXPECT_TRUE(shows(falling, 94, 96, mark.second));
    const vexa_bitmap rising =
        draw(block_writer().room(11, 9, 0, 0, 3).room(9, 11, 1, 0, 9).diagonals(10, 10, 4, mark.first));
    EXPECT_TRUE(shows(rising, 94, 94, mark.second));
    EXPECT_TRUE(shows(rising, 96, 96, mark.second));
  }
}

TEST_F(AutomapLayers, WallsMeetInAJointWhereNoPassageRuns) {
  const block_writer walls =
      block_writer().room(9, 9, 0, 0, 3).room(9, 11, 0, 0, 5).room(11, 9, 0, 0, 7).room(11, 11, 0, 0, 9);
  block_writer with_wall = walls;
  const vexa_bitmap joint = draw(with_wall.boundary(9, 10, 4));
  // The wall above the corner reaches down to one past its centre.
  EXPECT_TRUE(shows(joint, 95, 96, kAutomapWhite));
  EXPECT_TRUE(shows(joint, 94, 95, kAutomapWhite));
  block_writer open = walls;
  const vexa_bitmap none = draw(open);
  EXPECT_FALSE(color_of(none, 95, 96) == kAutomapWhite);
}

TEST_F(AutomapLayers, RoadsJoinTwoRoadRoomsEdgeCentreEdge) {
  const vexa_bitmap east = draw(block_writer().room(11, 11, 0, kAutomapRoad, 9).room(11, 13, 0, kAutomapRoad, 5));
  // From (104, 104) to (122, 104): centred on the line at both ends, with a
  // centre pixel before the first and after the last.
  EXPECT_TRUE(shows(east, 103, 104, kRoadCentre));
  for (int x : {104, 122}) {
    EXPECT_TRUE(shows(east, x, 103, kRoadEdge)) << x;
    EXPECT_TRUE(shows(east, x, 104, kRoadCentre)) << x;
    EXPECT_TRUE(shows(east, x, 105, kRoadEdge)) << x;
  }
  EXPECT_TRUE(shows(east, 123, 104, kRoadCentre));
  // Between them the band wanders at most one pixel off the line.
  for (int x = 105; x <= 121; ++x) {
    int centres = 0;
    for (int y = 103; y <= 105; ++y) {
      if (color_of(east, x, y) == kRoadCentre) {
        ++centres;
        EXPECT_TRUE(shows(east, x, y - 1, kRoadEdge)) << x;
        EXPECT_TRUE(shows(east, x, y + 1, kRoadEdge)) << x;
      }
    }
    EXPECT_EQ(centres, 1) << x;
  }

  const vexa_bitmap south = draw(block_writer().room(11, 11, 0, kAutomapRoad, 9).room(13, 11, 0, kAutomapRoad, 5));
  EXPECT_TRUE(shows(south, 104, 103, kRoadCentre));
  EXPECT_TRUE(shows(south, 103, 104, kRoadEdge));
  EXPECT_TRUE(shows(south, 104, 104, kRoadCentre));
  EXPECT_TRUE(shows(south, 105, 122, kRoadEdge));
  EXPECT_TRUE(shows(south, 104, 123, kRoadCentre));

  const vexa_bitmap walled =
      draw(block_writer().room(11, 11, 0, kAutomapRoad, 9).room(11, 13, 0, kAutomapRoad, 5).boundary(11, 12, 4));
  EXPECT_FALSE(color_of(walled, 103, 104) == kRoadCentre) << "no road through a wall";
}

TEST_F(AutomapLayers, APathIsADottedLineWhereTheGeneratorSaysSo) {
  // A road room and a path room make a path; seeded left XOR right.
  const vexa_bitmap map = draw(block_writer().room(11, 11, 0, kAutomapRoad, 9).room(11, 13, 0, kAutomapPath, 5));
  vexa_automap_rand rand(9 ^ 5);
  bool drawn[18];
  for (bool& d : drawn) {
    d = (rand.next() & 0xf0) != 0;
    rand.next();  // the wander's
  }
  // Its first two and last two pixels stay on the line; it stops one short.
  for (int i : {0, 1, 16, 17}) {
    EXPECT_EQ(color_of(map, 104 + i, 104) == kRoadCentre, drawn[i]) << i;
  }
  EXPECT_FALSE(color_of(map, 122, 104) == kRoadCentre);
  EXPECT_FALSE(color_of(map, 104, 103) == kRoadEdge) << "a path has no edges";
}

TEST_F(AutomapLayers, DiagonalRoadsAreAStaircaseBetweenEdges) {
  // Upper-left to lower-right follows the corner's second value.
  const vexa_bitmap road =
      draw(block_writer().room(11, 11, 0, kAutomapRoad, 9).room(13, 13, 0, kAutomapRoad, 5).diagonals(12, 12, 4, 0));
  for (int i = 0; i <= 18; ++i) EXPECT_TRUE(shows(road, 104 + i, 104 + i, kRoadCentre)) << i;
  // Seeded first XOR twice the second; the lowest bit puts the first step's
  // extra pixel to the side or below.
  vexa_automap_rand rand(9 ^ (5 * 2));
  const bool beside = rand.next() & 1;
  EXPECT_TRUE(shows(road, beside ? 105 : 104, beside ? 104 : 105, kRoadCentre));
  EXPECT_TRUE(shows(road, beside ? 104 : 105, beside ? 105 : 104, kRoadEdge));

  const vexa_bitmap closed =
      draw(block_writer().room(11, 11, 0, kAutomapRoad, 9).room(13, 13, 0, kAutomapRoad, 5).diagonals(12, 12, 0, 4));
  EXPECT_FALSE(color_of(closed, 110, 110) == kRoadCentre);

  // Lower-left to upper-right follows the first value; a path is the staircase alone.
  const vexa_bitmap path =
      draw(block_writer().room(11, 13, 0, kAutomapPath, 9).room(13, 11, 0, kAutomapPath, 5).diagonals(12, 12, 0, 4));
  for (int i = 0; i <= 18; ++i) EXPECT_TRUE(shows(path, 122 - i, 104 + i, kRoadCentre)) << i;
}

TEST_F(AutomapLayers, SymbolsAreDrawnInBlackOnTheRoom) {
  struct symbol_case {
    const char* name;
    int flags;
    std::vector<std::pair<int, int>> black;
    std::vector<std::pair<int, int>> clear;
  };
  // The star's points at radius s - 2 = 7, every 135 degrees, truncated.
  const symbol_case cases[] = {
      {"star",
       kAutomapStar,
       {{104, 97}, {100, 108}, {111, 104}, {100, 100}, {104, 111}, {108, 100}, {97, 104}, {108, 108}},
       {{104, 104}}},
      {"up", kAutomapUp, {{104, 97}, {101, 100}, {107, 100}, {104, 98}, {101, 101}, {107, 101}}, {{104, 111}}},
      {"down", kAutomapDown, {{104, 111}, {101, 108}, {107, 108}, {104, 110}, {101, 107}, {107, 107}}, {{104, 97}}},
      {"both", kAutomapUp | kAutomapDown, {{101, 100}, {101, 108}}, {{104, 104}}},
  };
  for (const symbol_case& c : cases) {
    const vexa_bitmap map = draw(block_writer().room(11, 11, 0, c.flags, 9));
    for (const auto& p : c.black) EXPECT_TRUE(shows(map, p.first, p.second, kAutomapBlack)) << c.name;
    for (const auto& p : c.clear) EXPECT_FALSE(color_of(map, p.first, p.second) == kAutomapBlack) << c.name;
  }
}

}  // namespace
