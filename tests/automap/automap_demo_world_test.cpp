// The reference world's map as the automap reads it: every block it sends
// parses cleanly, and walking moves the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automap/vexa_automap_block_parser.h"
#include "automap/vexa_automap_renderer.h"
#include "tests/automap/automap_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_world_output.h"
#include "tools/reference_server/reference_world.h"

namespace {

// The blocks sent since the last call, parsed; a block that is not clean fails.
std::vector<vexa_automap_block> take_blocks(recording_world_output& out) {
  std::vector<vexa_automap_block> blocks;
  const std::string& text = out.text;
  // Each span from ";smap;" to ";emap;" is one block; a span with no closing marker ends the scan.
  for (size_t at = text.find(";smap;"); at != std::string::npos; at = text.find(";smap;", at)) {
    at += 6;
    const size_t end = text.find(";emap;", at);
    if (end == std::string::npos) break;
    // A level-2 capture for each block, so any parse report fails with that block's text shown.
    log_capture log(2);
    vexa_automap_block block;
    parse_automap_block(text.data() + at, end - at, block);
    EXPECT_EQ(log.text(), "") << text.substr(at, end - at);
    blocks.push_back(block);
  }
  // Clearing text leaves the next call only blocks sent after this one; sent is kept.
  out.text.clear();
  return blocks;
}

class DemoWorldMap : public ::testing::Test {
 protected:
  // Starts every test on the square with both records empty.
  void SetUp() override {
    world_.command("login");
    out_.sent.clear();
    out_.text.clear();
  }
  // A successful step sends exactly one block. When none came, an empty block is returned so the
  // caller's checks fail instead of indexing an empty vector.
  vexa_automap_block walk(const char* direction) {
    world_.command(direction);
    std::vector<vexa_automap_block> blocks = take_blocks(out_);
    EXPECT_EQ(blocks.size(), 1u) << direction;
    return blocks.empty() ? vexa_automap_block{} : blocks.back();
  }

  // Declared before world_, so it is constructed first and world_ receives a built recorder.
  recording_world_output out_;
  reference_world world_{out_};
};

TEST(DemoWorldLogin, SendsTheTerrainTheAreaAndAGrowingMap) {
  recording_world_output out;
  reference_world world(out);
  world.command("login");
  EXPECT_TRUE(out.has("packet:room_terrain_metadata"));
  EXPECT_TRUE(out.has("kv:areaname|The Square|0"));
  const std::vector<vexa_automap_block> blocks = take_blocks(out);
  ASSERT_EQ(blocks.size(), 1u);
  const vexa_automap_block& b = blocks[0];
  // '@' is one below 'A', the character for north.
  EXPECT_EQ(b.move, '@');
  EXPECT_EQ(b.last, 'A') << "the map grows into view";
  const vexa_automap_grid& g = b.grid;
  // The player's room is (11, 11). The gatehouse lies one room north at (9, 11), with its door on
  // boundary (10, 11) and its back wall at (8, 11).
  ASSERT_TRUE(g.present(11, 11));
  EXPECT_EQ(g.room[11][11].flags, kAutomapStar | kAutomapRoad) << "the fountain on the road";
  EXPECT_TRUE(g.present(9, 11)) << "the gatehouse";
  EXPECT_EQ(g.value[10][11], kAutomapGreen) << "its door";
  EXPECT_EQ(g.value[8][11], kAutomapWall) << "its back wall";
  EXPECT_FALSE(g.present(13, 11)) << "nothing south of the square";
}

TEST_F(DemoWorldMap, EveryDirectionWalksAndTheMapMovesWithIt) {
  struct step {
    const char* command;
    char move;
  };
  // East along the road, down its diagonal, the path south-west and back,
  // then up the road and the path into the wood.
  const step steps[] = {{"e", 'B'},  {"east", 'B'}, {"e", 'B'},         {"e", 'B'},     {"se", 'F'},
                        {"se", 'F'}, {"e", 'B'},    {"southwest", 'G'}, {"sw", 'G'},    {"ne", 'E'},
                        {"ne", 'E'}, {"w", 'D'},    {"nw", 'H'},        {"nw", 'H'},    {"nw", 'H'},
                        {"nw", 'H'}, {"nw", 'H'},   {"n", 'A'},         {"north", 'A'}, {"s", 'C'}};
  // The move character is 'A' plus the direction number the refusals use: north 0 gives 'A', east
  // 1 'B', se 5 'F' and nw 7 'H'.
  for (const step& s : steps) {
    const vexa_automap_block b = walk(s.command);
    EXPECT_EQ(b.move, s.move) << s.command;
    EXPECT_TRUE(b.grid.present(11, 11)) << s.command;
    EXPECT_FALSE(out_.has("kv:walkfail||" + std::to_string(reference_map::direction_of(s.command)))) << s.command;
  }
  EXPECT_TRUE(out_.has("kv:areaname|The Moor Road|0"));
  EXPECT_TRUE(out_.has("kv:areaname|Harrow Wood|0"));
}

TEST_F(DemoWorldMap, ARefusedMoveSendsItsDirectionAndNoMap) {
  struct refusal {
    const char* command;
    int direction;
  };
  // From the square: nothing to the south, west or the diagonals.
  const refusal refusals[] = {{"south", 2}, {"west", 3}, {"ne", 4}, {"se", 5}, {"sw", 6}, {"nw", 7}};
  for (const refusal& r : refusals) {
    // Cleared before each command so an earlier refusal's record cannot satisfy this check.
    out_.sent.clear();
    world_.command(r.command);
    EXPECT_TRUE(out_.has("kv:walkfail||" + std::to_string(r.direction))) << r.command;
    EXPECT_TRUE(take_blocks(out_).empty()) << r.command;
  }
  // Inside the gatehouse, north meets its back wall and is refused as direction 0.
  walk("north");
  out_.sent.clear();
  world_.command("north");
  EXPECT_TRUE(out_.has("kv:walkfail||0")) << "the gatehouse's back wall";
}

TEST_F(DemoWorldMap, TheDemoMapDrawsAndSlides) {
  recording_automap_view view;
  vexa_automap_renderer map(view, 9);
  map.set_logged_in(true);
  world_.command("east");
  const std::string text = out_.text;
  const size_t at = text.find(";smap;") + 6;
  map.queue_socket_data(text.data() + at, text.find(";emap;") - at);
  // Walking east one room is two grid positions of 9 pixels, so the map slides 18 pixels toward
  // negative x.
  EXPECT_EQ(map.slide_x(), -18);
  EXPECT_TRUE(map.grid().room[11][11].flags & kAutomapRoad);
}

}  // namespace
