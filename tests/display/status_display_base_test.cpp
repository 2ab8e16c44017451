// The frame, the frame flash and the repaint requests shared by the status
// panes, on a pane that draws only its frame.
#include <gtest/gtest.h>

#include <memory>

#include "automap/vexa_bitmap.h"
#include "core/vexa_tick_timer.h"
#include "display/vexa_status_display_base.h"
#include "tests/support/recording_status_display_view.h"

namespace {

// Clears the bitmap to black and draws only the frame, so any non-zero green a test reads comes
// from the frame; request_repaint is made public so the tests can call it directly.
class frame_only_pane : public vexa_status_display_base {
 public:
  using vexa_status_display_base::vexa_status_display_base;
  using vexa_status_display_base::request_repaint;
  void render(vexa_bitmap& bitmap) override {
    // After this call the next change asks the view for a repaint again, as
    // ChangesBetweenRendersAskForOneRepaint expects.
    mark_rendered();
    // The tests reuse one bitmap across renders, and clearing first keeps an edge lit in an
    // earlier render from showing after its flag or flash is gone.
    bitmap.Clear(vexa_color{0, 0, 0});
    draw_frame(bitmap);
  }
};

// Counts timers in the idle, pending and live states, so a test can compare before and after a
// flash and see that no timer was added or left behind.
int timers_in_use() {
  using s = vexa_tick_timer::state;
  return vexa_tick_timer::count(s::idle) + vexa_tick_timer::count(s::pending) + vexa_tick_timer::count(s::live);
}

int green(const vexa_bitmap& b, int x, int y) { return b.pixel(x, y).green; }

// One call moves every timer on by a single flash period, which steps the flash by exactly one
// state.
void tick() { vexa_tick_timer::advance_all(vexa_status_display_base::kFlashTickMs); }

class status_display_base_test : public ::testing::Test {
 protected:
  void TearDown() override {
    // The pane goes before the tick so that tick can free the timer its destructor left; reset on
    // an already empty pointer, as after DestroyingAFlashingPaneStopsItsTimer, does nothing.
    pane.reset();
    tick();  // frees a timer the pane left marked deleted
  }
  recording_status_display_view view;
  // Declared after view, so the view is built before the pane that is given it and destroyed after
  // it.
  std::unique_ptr<frame_only_pane> pane = std::make_unique<frame_only_pane>(view);
};

TEST_F(status_display_base_test, FrameFollowsEdgeFlags) {
  vexa_bitmap bitmap(20, 10);
  pane->render(bitmap);
  EXPECT_EQ(green(bitmap, 10, 0), 0) << "no frame at start";

  // Bits 1 and 4 are expected to light rows 0 and 9, while the side columns at x 0 and 19 stay
  // black.
  pane->set_edge_flags(1 | 4);
  pane->render(bitmap);
  EXPECT_EQ(green(bitmap, 10, 0), 255);
  EXPECT_EQ(green(bitmap, 10, 9), 255);
  EXPECT_EQ(green(bitmap, 0, 5), 0);
  EXPECT_EQ(green(bitmap, 19, 5), 0);
}

TEST_F(status_display_base_test, FlashBlinksWhiteAndBlackWithTheTopEdgeThenStops) {
  pane->set_edge_flags(8);
  pane->start_flash();
  vexa_bitmap bitmap(20, 10);
  for (int t = 0; t < vexa_status_display_base::kFlashTicks; ++t) {
    tick();
    const bool last = t == vexa_status_display_base::kFlashTicks - 1;
    // Ticks alternate between states 1 and 2, starting with 1, and the last tick returns to 0;
    // state 1 paints the flashed edges white (green 255) and state 2 paints them black.
    const int expected = last ? 0 : t % 2 == 0 ? 1 : 2;
    ASSERT_EQ(pane->flash_state(), expected) << "tick " << t;
    pane->render(bitmap);
    if (last) {
      EXPECT_EQ(green(bitmap, 10, 0), 0) << "the top edge is not in the flags";
      EXPECT_EQ(green(bitmap, 0, 5), 255) << "the left edge is white again";
      EXPECT_EQ(green(bitmap, 1, 5), 128);
    } else {
      const int edge = expected == 1 ? 255 : 0;
      EXPECT_EQ(green(bitmap, 10, 0), edge) << "tick " << t;
      EXPECT_EQ(green(bitmap, 1, 5), edge) << "both left columns take the flash colour";
    }
  }
  EXPECT_EQ(view.repaints, vexa_status_display_base::kFlashTicks) << "every tick; the edge change folds into the first";
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(pane->flash_state(), 0);
}

TEST_F(status_display_base_test, FlashAgainRestartsOnTheSameTimer) {
  pane->start_flash();
  // Taken after the first start, so the count already includes the flash timer.
  const int in_use = timers_in_use();
  for (int i = 0; i < 5; ++i) tick();
  pane->start_flash();
  EXPECT_EQ(timers_in_use(), in_use);
  tick();
  EXPECT_EQ(pane->flash_state(), 1) << "the first tick again";
  for (int i = 0; i < 30; ++i) tick();
  EXPECT_EQ(pane->flash_state(), 0);
  pane->start_flash();
  tick();
  EXPECT_EQ(pane->flash_state(), 1) << "a finished flash runs again";
  EXPECT_EQ(timers_in_use(), in_use);
}

TEST_F(status_display_base_test, DestroyingAFlashingPaneStopsItsTimer) {
  const int before = timers_in_use();
  pane->start_flash();
  tick();
  pane.reset();
  tick();  // would call back into the freed pane if the timer still ran
  EXPECT_EQ(timers_in_use(), before) << "the flash timer is gone with the pane";
}

TEST_F(status_display_base_test, ChangesBetweenRendersAskForOneRepaint) {
  // A thousand requests and a resize before any render fold into one repaint; after the render,
  // only a real change asks again.
  for (int i = 0; i < 1000; ++i) pane->request_repaint();
  pane->on_resize(100, 30);
  EXPECT_EQ(view.repaints, 1);
  vexa_bitmap bitmap(100, 30);
  pane->render(bitmap);
  pane->on_resize(100, 30);
  EXPECT_EQ(view.repaints, 1) << "the same size changes nothing";
  pane->set_edge_flags(15);
  EXPECT_EQ(view.repaints, 2);
}

}  // namespace
