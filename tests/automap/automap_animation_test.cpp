/*
 * Drives vexa_automap_renderer at cell size 9 through a recording view, feeds it map blocks built
 * by block_writer, and steps the animation by hand with animate(). A block's move letter sets the
 * side the new map slides in from, and each tick moves it one step closer. Blocks that arrive
 * during a slide wait in a queue that is capped in count and in bytes, and they speed up later
 * slides. Wall bumps, zoom effects, cell-size clamping and clear() are checked on the same
 * renderer.
 */
#include <gtest/gtest.h>

#include <string>

#include "automap/vexa_automap_renderer.h"
#include "automap/vexa_automap_terrain.h"
#include "core/vexa_tick_timer.h"
#include "tests/automap/automap_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// At s = 9 a step is (9 + 1..3 - 1) / 3 = 3 pixels whatever the random part.
class AutomapAnimation : public ::testing::Test {
 protected:
  void SetUp() override { map_.set_logged_in(true); }

  // Queues one block for room (11, 11) whose seed is move - '@', so 'A' gives seed 1 and 'D' gives
  // 4; last is passed through for the zoom effects.
  void show(char move, char last = 0) {
    // The room's seed tells the blocks apart.
    const std::string text = block_writer().room(11, 11, 0, 0, move - '@').move(move).last(last).text();
    map_.queue_socket_data(text.data(), text.size());
  }
  // Ticks until the animation stops; how many it took.
  int run_out() {
    // Only ticks where animate() still returned true are counted, so the tick that stops the
    // animation is left out.
    int ticks = 0;
    while (map_.animate()) ++ticks;
    return ticks;
  }

  recording_automap_view view_;
  // At this cell size a full slide covers 18 pixels, as the cases below expect.
  vexa_automap_renderer map_{view_, 9};
};

TEST_F(AutomapAnimation, AMoveSlidesTheNewMapInFromWhereTheOldOneStood) {
  struct slide_case {
    char move;
    int x, y;
  };
  // 'A' to 'D' each slide in from one side ('A' y +18, 'B' x -18, 'C' y -18, 'D' x +18), 'E' to
  // 'H' slide in from the corners, and '@' and 'Z' do not move the map.
  const slide_case cases[] = {{'A', 0, 18},    {'B', -18, 0},  {'C', 0, -18}, {'D', 18, 0}, {'E', -18, 18},
                              {'F', -18, -18}, {'G', 18, -18}, {'H', 18, 18}, {'@', 0, 0},  {'Z', 0, 0}};
  for (const slide_case& c : cases) {
    show(c.move);
    EXPECT_EQ(map_.slide_x(), c.x) << c.move;
    EXPECT_EQ(map_.slide_y(), c.y) << c.move;
    EXPECT_TRUE(map_.animating());
    map_.animate();
    // After one tick x has moved 3 pixels towards 0, so 'B' goes from -18 to -15; y is not checked
    // at this point.
    EXPECT_EQ(map_.slide_x(), c.x - (c.x > 0) * 3 + (c.x < 0) * 3) << c.move;
    run_out();
    EXPECT_EQ(map_.slide_x(), 0);
    EXPECT_EQ(map_.slide_y(), 0);
    EXPECT_FALSE(map_.animating());
  }
}

// Even the one-byte block "A", with no room data, starts a slide and leaves cell (11, 11) empty.
TEST_F(AutomapAnimation, AnEmptyBlockStillSlides) {
  map_.queue_socket_data("A", 1);
  EXPECT_EQ(map_.slide_y(), 18);
  EXPECT_FALSE(map_.grid().present(11, 11));
  EXPECT_EQ(run_out(), 5) << "18 pixels at 3 a tick: the sixth tick ends it";
}

TEST_F(AutomapAnimation, AWallBumpShiftsTowardsTheWallAndBack) {
  // b = 2s / 3 = 6; directions north, east, south, west, then the diagonals.
  const int expected[8][2] = {{0, -6}, {6, 0}, {0, 6}, {-6, 0}, {6, -6}, {6, 6}, {-6, 6}, {-6, -6}};
  for (int direction = 0; direction < 8; ++direction) {
    map_.wall_bump(direction);
    EXPECT_EQ(map_.slide_x(), expected[direction][0]) << direction;
    EXPECT_EQ(map_.slide_y(), expected[direction][1]) << direction;
    EXPECT_EQ(view_.bumps, direction + 1);
    // A bump lasts one counted tick, and the next tick ends it.
    EXPECT_EQ(run_out(), 1);
  }
}

TEST_F(AutomapAnimation, BumpsOutsideTheEightDirectionsOrDuringASlideAreIgnored) {
  // Each of these lies outside 0 to 7 and must leave the map still.
  for (int direction : {-1, 8, 9, 1000, -2147483647}) {
    map_.wall_bump(direction);
    EXPECT_EQ(map_.slide_x(), 0) << direction;
    EXPECT_EQ(map_.slide_y(), 0) << direction;
  }
  show('A');
  // A bump during the 'A' slide is dropped: y stays at 18 and the view records no bump.
  map_.wall_bump(1);
  EXPECT_EQ(map_.slide_x(), 0);
  EXPECT_EQ(map_.slide_y(), 18);
  EXPECT_EQ(view_.bumps, 0);
}

// 'A' is shown at once, while 'B', 'C' and 'D' wait in arrival order.
TEST_F(AutomapAnimation, BlocksDuringASlideWaitTheirTurnAndPileUpFaster) {
  show('A');
  show('B');
  show('C');
  show('D');
  EXPECT_EQ(map_.queued(), 3u);
  EXPECT_EQ(map_.grid().room[11][11].seed, 'A' - 64);
  while (map_.slide_y() != 0) map_.animate();
  // The slide ended on that tick and the oldest waiting block took over;
  // two still wait, so the next slide is faster.
  EXPECT_EQ(map_.grid().room[11][11].seed, 'B' - 64);
  // Speed is 1 because two blocks still wait, so each 3-pixel step gains one more pixel.
  EXPECT_EQ(map_.slide_x(), -18);
  EXPECT_EQ(map_.speed(), 1);
  map_.animate();
  EXPECT_EQ(map_.slide_x(), -18 + 4) << "step 3 plus speed 1";
  while (map_.slide_x() != 0) map_.animate();
  EXPECT_EQ(map_.grid().room[11][11].seed, 'C' - 64);
  EXPECT_EQ(map_.speed(), 1) << "one left waiting: speed 1 stays";
  run_out();
  EXPECT_EQ(map_.grid().room[11][11].seed, 'D' - 64);
  EXPECT_EQ(map_.queued(), 0u);
  EXPECT_EQ(map_.speed(), 0) << "the end of the queue slows down again";
}

TEST_F(AutomapAnimation, AFloodOfBlocksKeepsOnlyTheNewestWaiting) {
  show('A');
  for (int i = 0; i < 100; ++i) {
    // Seeds cycle through 1 to 60, so the last of the 100 blocks has seed 1 + 99 % 60 = 40.
    const std::string text = block_writer().room(11, 11, 0, 0, 1 + i % 60).move('B').text();
    map_.queue_socket_data(text.data(), text.size());
  }
  // Past kMaxQueuedBlocks the older waiting blocks are dropped and the newest are kept.
  EXPECT_EQ(map_.queued(), vexa_automap_renderer::kMaxQueuedBlocks);
  int ticks = run_out();
  EXPECT_EQ(map_.grid().room[11][11].seed, 1 + 99 % 60) << "the last block is shown last";
  EXPECT_LT(ticks, 32 * 6) << "catching up speeds the slides";
}

// A network message may hold 4,000,000 bytes: the waiting blocks keep at
// most a block's worth each, not megabytes.
TEST_F(AutomapAnimation, AnOversizedWaitingBlockIsCut) {
  show('A');
  log_capture log(2);
  std::string big = block_writer().room(11, 11, 0, 0, 5).text();
  big.append(5000, 'x');
  // This block is 5000 bytes longer than its room text, so the log reports its full length while
  // the queue keeps only kMaxBlockBytes of it.
  map_.queue_socket_data(big.data(), big.size());
  EXPECT_TRUE(log.contains("queue_socket_data() - automap too big, got len " + std::to_string(big.size()) + ".\n"));
  EXPECT_EQ(map_.queued_bytes(), vexa_automap_renderer::kMaxBlockBytes);

  const std::string huge(4000000, 'x');
  // Forty 4,000,000-byte messages fill the queue, but each waiting entry is still cut to
  // kMaxBlockBytes.
  for (int i = 0; i < 40; ++i) map_.queue_socket_data(huge.data(), huge.size());
  EXPECT_EQ(map_.queued_bytes(), vexa_automap_renderer::kMaxQueuedBlocks * vexa_automap_renderer::kMaxBlockBytes);
}

TEST_F(AutomapAnimation, ZoomEffectsGrowAndShrinkBeforeTheMap) {
  // '@' does not slide; with last 'A' the zoom counter starts at 1, each tick adds 1 up to 9, and
  // the next tick sets it to 0.
  show('@', 'A');
  EXPECT_EQ(map_.zoom_counter(), 1);
  for (int expected = 2; expected <= 9; ++expected) {
    map_.animate();
    EXPECT_EQ(map_.zoom_counter(), expected);
  }
  map_.animate();
  EXPECT_EQ(map_.zoom_counter(), 0) << "growing ends after 9";
  EXPECT_FALSE(map_.animating());

  // With last 'B' the counter starts at 9 and counts down, which takes 8 counted ticks before it
  // reaches 0.
  show('@', 'B');
  EXPECT_EQ(map_.zoom_counter(), 9);
  EXPECT_EQ(run_out(), 8);
  EXPECT_EQ(map_.zoom_counter(), 0);
}

TEST_F(AutomapAnimation, TheAnimationRunsOnTheTickTimer) {
  show('A');
  // Six ticks of kTickMs on the shared timer move the slide 18 pixels at 3 per tick, so it ends
  // without animate() being called here.
  for (int i = 0; i < 6; ++i) vexa_tick_timer::advance_all(vexa_automap_renderer::kTickMs);
  EXPECT_EQ(map_.slide_y(), 0);
  EXPECT_FALSE(map_.animating());
}

TEST_F(AutomapAnimation, CellSizeStaysOddBetweenFiveAndFortyOne) {
  struct size_case {
    const char* name;
    void (*act)(vexa_automap_renderer&);
    int from, to;
  };
  // Sizes move by 2 so they stay odd: an even size rounds up (8 gives 9), anything above 41
  // becomes 41, and anything below 5, negatives included, becomes 5.
  const size_case cases[] = {
      {"zoom out at 5 keeps 5", [](vexa_automap_renderer& m) { m.zoom_out(); }, 5, 5},
      {"zoom out", [](vexa_automap_renderer& m) { m.zoom_out(); }, 9, 7},
      {"zoom in", [](vexa_automap_renderer& m) { m.zoom_in(); }, 9, 11},
      {"zoom in at 41 keeps 41", [](vexa_automap_renderer& m) { m.zoom_in(); }, 41, 41},
      {"set size 8 gives 9", [](vexa_automap_renderer& m) { m.set_size(8); }, 5, 9},
      {"set size 399 stops at 41", [](vexa_automap_renderer& m) { m.set_size(399); }, 9, 41},
      {"set size 1 gives 5", [](vexa_automap_renderer& m) { m.set_size(1); }, 9, 5},
      {"set size negative", [](vexa_automap_renderer& m) { m.set_size(-7); }, 9, 5},
  };
  for (const size_case& c : cases) {
    recording_automap_view view;
    vexa_automap_renderer map(view, c.from);
    c.act(map);
    EXPECT_EQ(map.cell_size(), c.to) << c.name;
    // The pane is 18 cells plus 3 and the map is 23 cells plus 1 wide, so size 9 gives 165 and
    // 208.
    EXPECT_EQ(map.pane_size(), 18 * c.to + 3) << c.name;
    EXPECT_EQ(map.map().width(), 23 * c.to + 1) << c.name;
    // The view is told about a size only when it actually changes.
    EXPECT_EQ(view.sizes.size(), c.from == c.to ? 0u : 1u) << c.name;
  }
  recording_automap_view view;
  // The constructor clamps as well, so a stored size of 399 opens at 41.
  vexa_automap_renderer loaded(view, 399);
  EXPECT_EQ(loaded.cell_size(), 41) << "a stored size from before the bound";
  EXPECT_EQ(vexa_automap_renderer::clamp_cell_size(400), 41);
}

TEST_F(AutomapAnimation, ClearForgetsMapQueueAndAnimation) {
  show('A');
  show('B');
  // clear() runs during a slide with one block waiting, and must reset the grid, the queue, the
  // speed and the slide.
  map_.clear();
  EXPECT_FALSE(map_.grid().present(11, 11));
  EXPECT_EQ(map_.queued(), 0u);
  EXPECT_FALSE(map_.animating());
  EXPECT_EQ(map_.speed(), 0);
  EXPECT_EQ(map_.slide_y(), 0);
}

}  // namespace
