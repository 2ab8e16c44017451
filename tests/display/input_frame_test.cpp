/*
 * Tests the flashing input frame against the shared tick timer. One test checks which border
 * pixels each flash state paints. Another samples the state every ten 20 ms ticks to show a run of
 * twenty steps that ends at 0, gives one repaint per step and releases its timer. A third checks
 * that a frame destroyed mid-flash makes no further repaint calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "automap/vexa_bitmap.h"
#include "core/vexa_tick_timer.h"
#include "display/vexa_input_frame.h"

namespace {

constexpr int kTickMs = 20;

// Packs a pixel as 0xRRGGBB so it can be compared with the colour constants.
int colour_at(const vexa_bitmap& b, int x, int y) {
  const vexa_pixel p = b.pixel(x, y);
  return p.red << 16 | p.green << 8 | p.blue;
}

constexpr int kWhite = 0xFFFFFF;
constexpr int kGrey = 0x808080;
constexpr int kBlack = 0;

TEST(InputFrame, FramePixelsInEachFlashState) {
  struct frame_case {
    int state;
    int top, left, second_left, right, second_right, bottom;
  };
  // In the resting state the second column from the left is grey, the rest of the border is white,
  // and flash states 1 and 2 paint the whole border white or black.
  const frame_case cases[] = {
      {0, kWhite, kWhite, kGrey, kWhite, kWhite, kWhite},
      {1, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite},
      {2, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack},
  };
  for (const frame_case& c : cases) {
    int repaints = 0;
    vexa_input_frame frame([&repaints] { ++repaints; });
    if (c.state) frame.flash();
    while (frame.flash_state() != c.state) vexa_tick_timer::advance_all(kTickMs);
    vexa_bitmap b(12, 8);
    b.Clear(vexa_color{9, 9, 9});
    frame.render(b);
    EXPECT_EQ(colour_at(b, 5, 0), c.top) << c.state;
    EXPECT_EQ(colour_at(b, 0, 4), c.left) << c.state;
    EXPECT_EQ(colour_at(b, 1, 4), c.second_left) << c.state;
    EXPECT_EQ(colour_at(b, 11, 4), c.right) << c.state;
    EXPECT_EQ(colour_at(b, 10, 4), c.second_right) << c.state;
    EXPECT_EQ(colour_at(b, 5, 7), c.bottom) << c.state;
    EXPECT_EQ(colour_at(b, 5, 4), kBlack) << "the inside is cleared";
  }
  // The last frame was destroyed while still flashing, so one more tick runs after it is gone.
  vexa_tick_timer::advance_all(kTickMs);
}

TEST(InputFrame, FlashesTwentyTimesAtFiveStepsASecondThenStops) {
  int repaints = 0;
  vexa_input_frame frame([&repaints] { ++repaints; });
  const int timers_before = vexa_tick_timer::count(vexa_tick_timer::state::live);
  frame.flash();
  std::vector<int> states;
  // 220 ticks of 20 ms, sampled every 10 ticks (200 ms). The samples at ticks 0 to 180 alternate 1
  // and 2, giving 19 values, and ticks 190, 200 and 210 read 0.
  for (int tick = 0; tick < 20 * 10 + 20; ++tick) {
    vexa_tick_timer::advance_all(kTickMs);
    if (tick % 10 == 0) states.push_back(frame.flash_state());
  }
  std::vector<int> expected;
  for (int i = 0; i < 19; ++i) expected.push_back(i % 2 == 0 ? 1 : 2);
  expected.push_back(0);
  expected.push_back(0);
  expected.push_back(0);
  EXPECT_EQ(states, expected);
  // Twenty steps give twenty repaints, including the step back to 0.
  EXPECT_EQ(repaints, 20);
  EXPECT_EQ(vexa_tick_timer::count(vexa_tick_timer::state::live), timers_before) << "the timer is gone";

  // A second flash runs in full again.
  frame.flash();
  for (int tick = 0; tick < 20 * 10 + 20; ++tick) vexa_tick_timer::advance_all(kTickMs);
  EXPECT_EQ(repaints, 40);
  EXPECT_EQ(frame.flash_state(), 0);
}

TEST(InputFrame, DestroyedWhileFlashing) {
  int repaints = 0;
  {
    vexa_input_frame frame([&repaints] { ++repaints; });
    frame.flash();
    vexa_tick_timer::advance_all(kTickMs);
  }
  for (int tick = 0; tick < 30; ++tick) vexa_tick_timer::advance_all(kTickMs);
  // The single repaint comes from the one tick before destruction. The thirty ticks after it must
  // not call the callback again.
  EXPECT_EQ(repaints, 1);
}

}  // namespace
