/*
 * Checks the automap's own random generator against fixed first outputs and confirms that drawing
 * map layers leaves the C library's rand sequence untouched. The rest covers the terrain colour
 * table. It can be built from four lists or from a server message, its size is the shortest list's
 * length, and zero shade or highlight entries are derived from the base. Lookups outside the table
 * give all black.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "automap/vexa_automap_block_parser.h"
#include "automap/vexa_automap_layers.h"
#include "automap/vexa_automap_rand.h"
#include "automap/vexa_automap_terrain.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tests/automap/automap_fixture.h"

namespace {

TEST(AutomapRand, MatchesThePublishedFirstOutputsForSeedOne) {
  vexa_automap_rand rand(1);
  // The generator is seeded through its constructor, so its sequence depends only on that seed and
  // not on the process-wide std::rand state.
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(rand.next(), expected);
}

TEST(AutomapRand, DrawingAMapLeavesTheProcessGeneratorAlone) {
  std::srand(7);
  const int first = std::rand();
  // The global generator is reseeded with 7. If the drawing code called std::rand or std::srand,
  // the next std::rand would no longer equal first.
  std::srand(7);
  vexa_automap_block block;
  const std::string text = block_writer().room(11, 11, 0, kAutomapPath, 9).room(11, 13, 0, kAutomapPath, 5).text();
  parse_automap_block(text.data(), text.size(), block);
  // 23 cells of 9 pixels plus one gives a 208-pixel square.
  vexa_bitmap map(23 * 9 + 1, 23 * 9 + 1);
  draw_automap_layers(map, block.grid, 9);
  EXPECT_EQ(std::rand(), first);
}

TEST(AutomapTerrain, TableTakesTheShortestListAndDerivesMissingColours) {
  // There are four base entries but only three aux entries, so the table holds three and base
  // 0x0000ff is dropped. Zero shade or highlight entries are derived from the base.
  set_terrain_table({0x102030, 0xc8c8c8, 0x000064, 0x0000ff}, {0, 0, 0}, {0, 0x010203, 0, 0}, {0, 0xa0b0c0, 0, 0});
  ASSERT_EQ(terrain_table_size(), 3) << "the aux list is the shortest";
  struct entry_case {
    int index;
    vexa_color base, shade, highlight;
  };
  const entry_case cases[] = {
      // 85 % and 120 % of each channel, integer percent.
      {0,
       {16, 32, 48},
       {16 * 85 / 100, 32 * 85 / 100, 48 * 85 / 100},
       {16 * 120 / 100, 32 * 120 / 100, 48 * 120 / 100}},
      // Given shade and highlight colours stand as they are.
      {1, {200, 200, 200}, {1, 2, 3}, {0xa0, 0xb0, 0xc0}},
      // 120 % of 100 is 120; nothing over 255.
      {2, {0, 0, 100}, {0, 0, 85}, {0, 0, 120}},
  };
  for (const entry_case& c : cases) {
    const vexa_automap_terrain_colors got = terrain_colors(c.index);
    EXPECT_TRUE(got.base == c.base) << c.index;
    EXPECT_TRUE(got.shade == c.shade) << c.index;
    EXPECT_TRUE(got.highlight == c.highlight) << c.index;
  }
  // 255 * 120 / 100 = 306, which the highlight caps at 255.
  set_terrain_table({0xffffff}, {0}, {0}, {0});
  EXPECT_TRUE(terrain_colors(0).highlight == (vexa_color{255, 255, 255})) << "capped at 255";
  // With one entry, index 1 is already past the end. Negative indices and 191 are also outside,
  // and all of them give black in every role.
  for (int outside : {-1, -64, 1, 191}) {
    const vexa_automap_terrain_colors none = terrain_colors(outside);
    EXPECT_TRUE(none.base == kAutomapBlack && none.shade == kAutomapBlack && none.highlight == kAutomapBlack)
        << outside;
  }
}

TEST(AutomapTerrain, TheServerMessageReplacesTheTable) {
  tolvik_rpc::room_terrain_metadata message;
  for (uint32_t c : {0x112233u, 0x445566u}) {
    message.add_base_color(c);
    message.add_aux_color(0);
    message.add_shade_color(0);
    message.add_highlight_color(c + 1);
  }
  set_terrain_table(message);
  ASSERT_EQ(terrain_table_size(), 2);
  EXPECT_TRUE(terrain_colors(1).base == (vexa_color{0x44, 0x55, 0x66}));
  EXPECT_TRUE(terrain_colors(1).highlight == (vexa_color{0x44, 0x55, 0x67}));
  // A default message has empty lists, so the shortest list has length 0.
  set_terrain_table(tolvik_rpc::room_terrain_metadata());
  EXPECT_EQ(terrain_table_size(), 0) << "an empty message empties it";
}

}  // namespace
