/*
 * Tests image buttons and the flashing tolvik_button through their public calls alone. The push,
 * toggle and disabled tests check when a click fires and which state follows, using a subclass
 * that counts clicks. A recording view checks that only real changes ask for a repaint. The flash
 * tests drive the shared tick timers and count pending and live timers before and after, so that a
 * flash's timer is seen to end.
 */
#include <gtest/gtest.h>

#include "core/vexa_tick_timer.h"
#include "display/tolvik_button.h"
#include "display/vexa_image_button.h"
#include "tests/display/button_fakes.h"

namespace {

// Counts each call the button makes to clicked(), so a test can tell exactly when a click fires.
class counting_button : public vexa_image_button {
 public:
  int clicks = 0;

 protected:
  void clicked() override { ++clicks; }
};

// press(true) is the left button and press(false) another one. Leaving while held drops the button
// back to up without a second click.
TEST(image_button_test, push_button_clicks_at_the_press_and_leaving_releases_it) {
  counting_button b;
  b.pointer_enter();
  b.press(true);
  EXPECT_EQ(b.clicks, 1) << "at the press, not the release";
  EXPECT_EQ(b.state(), vexa_image_button::kDown);
  b.pointer_leave();
  EXPECT_EQ(b.state(), vexa_image_button::kUp);
  EXPECT_EQ(b.hover(), 0);
  b.pointer_enter();
  b.press(true);
  b.left_release();
  EXPECT_EQ(b.state(), vexa_image_button::kUp);
  EXPECT_EQ(b.clicks, 2);
  b.press(false);
  EXPECT_EQ(b.clicks, 2) << "only the left button pushes";
}

// A toggle flips on either button. Each flip counts as a click, so two presses give two clicks,
// and neither leaving nor releasing turns it off.
TEST(image_button_test, toggle_flips_on_any_press) {
  counting_button b;
  b.set_toggle(true);
  b.press(false);
  EXPECT_EQ(b.state(), vexa_image_button::kDown);
  b.pointer_leave();
  b.left_release();
  EXPECT_EQ(b.state(), vexa_image_button::kDown) << "a toggle stays on";
  b.press(true);
  EXPECT_EQ(b.state(), vexa_image_button::kUp);
  EXPECT_EQ(b.clicks, 2);
}

// Disabling clears the hover. The later enter and press are both ignored, and enabling returns the
// button to up, not to its state before.
TEST(image_button_test, disabled_ignores_the_pointer_and_enabling_clears_hover) {
  counting_button b;
  b.pointer_enter();
  b.set_enabled(false);
  EXPECT_EQ(b.hover(), 0);
  b.pointer_enter();
  b.press(true);
  EXPECT_EQ(b.clicks, 0);
  EXPECT_EQ(b.hover(), 0);
  EXPECT_EQ(b.state(), vexa_image_button::kDisabled);
  b.set_enabled(true);
  EXPECT_EQ(b.state(), vexa_image_button::kUp);
}

// The down-and-hover image is null, so down with hover falls back to the down image, red 3. The
// states are 0 up, 1 down and 2 disabled.
TEST(image_button_test, image_follows_state_and_hover_when_supplied) {
  vexa_bitmap up(20, 20), up_hover(20, 20), down(20, 20), disabled(20, 20);
  up.Clear({1, 0, 0});
  up_hover.Clear({2, 0, 0});
  down.Clear({3, 0, 0});
  disabled.Clear({5, 0, 0});
  vexa_image_button b;
  b.set_images(up, &up_hover, down, nullptr, disabled);
  struct {
    int state, hover, red;
  } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 3}, {2, 0, 5}};
  for (const auto& c : cases) {
    b.set_enabled(true);
    b.set_state(c.state);
    if (c.hover) b.pointer_enter();
    EXPECT_EQ(b.current_image().pixel(0, 0).red, c.red) << c.state << "/" << c.hover;
  }
  // Hiding a placed button must clear its hover.
  b.place(0, 0, 20, 20);
  b.set_shown(false);
  EXPECT_EQ(b.hover(), 0);
}

// Setting the state it already has, placing, showing and leaving with no hover must not repaint.
// The first real hover change gives exactly one repaint.
TEST(image_button_test, setters_that_change_nothing_ask_no_repaint) {
  recording_button_view view;
  vexa_image_button b;
  b.set_view(&view);
  b.set_state(0);
  b.place(0, 0, 20, 20);
  b.set_shown(true);
  b.pointer_leave();
  EXPECT_EQ(view.repaints, 0);
  b.pointer_enter();
  EXPECT_EQ(view.repaints, 1);
}

int flash_timers() {
  return vexa_tick_timer::count(vexa_tick_timer::state::pending) + vexa_tick_timer::count(vexa_tick_timer::state::live);
}

// Timers of buttons deleted by earlier tests are freed by the next tick.
int settled_flash_timers() {
  vexa_tick_timer::advance_all(0);
  return flash_timers();
}

// The expected state on each tick is white (1) on even ticks and black (2) on odd ticks. The last
// tick is 0, which ends the flash.
TEST(image_button_test, flash_alternates_white_and_black_then_stops) {
  const int before = settled_flash_timers();
  tolvik_button b;
  b.place(0, 0, 20, 10);
  b.flash();
  int seen[3] = {};
  for (int tick = 0; tick < tolvik_button::kFlashTicks; ++tick) {
    vexa_tick_timer::advance_all(tolvik_button::kFlashPeriodMs);
    const int expected = tick == tolvik_button::kFlashTicks - 1 ? 0 : tick % 2 ? 2 : 1;
    EXPECT_EQ(b.flash_state(), expected) << tick;
    ++seen[b.flash_state()];
  }
  EXPECT_EQ(seen[1], 10);
  vexa_tick_timer::advance_all(tolvik_button::kFlashPeriodMs);
  // One more period after the last step must drop the timer from both counts.
  EXPECT_EQ(flash_timers(), before) << "the timer is freed after its last tick";
}

// Pixel (5,0) lies on the top edge. After one period it is white, red 255, and after two it is
// black, red 0.
TEST(image_button_test, flash_frame_is_drawn_over_the_image) {
  tolvik_button b;
  b.place(0, 0, 20, 10);
  const vexa_pixel plain = b.current_image().pixel(5, 0);
  vexa_bitmap pane(20, 10);
  b.flash();
  vexa_tick_timer::advance_all(tolvik_button::kFlashPeriodMs);
  b.render(pane);
  EXPECT_EQ(pane.pixel(5, 0).red, 255);
  vexa_tick_timer::advance_all(tolvik_button::kFlashPeriodMs);
  b.render(pane);
  EXPECT_EQ(pane.pixel(5, 0).red, 0);
  EXPECT_EQ(b.current_image().pixel(5, 0).red, plain.red) << "the frame is not drawn into the image itself";
}

// A flashed button owns one timer, reuses it when flashed again, and stops it
// when it goes: the next tick must not call into a deleted button.
TEST(image_button_test, flash_timer_is_reused_and_dies_with_its_button) {
  const int before = settled_flash_timers();
  {
    recording_button_view view;
    tolvik_button b;
    b.set_view(&view);
    b.flash();
    vexa_tick_timer::advance_all(tolvik_button::kFlashPeriodMs);
    b.flash();
    // The second flash restarts the same timer, so only one more is counted than before.
    EXPECT_EQ(flash_timers(), before + 1);
  }
  // The button is gone. This tick must neither call into it nor leave its timer counted.
  vexa_tick_timer::advance_all(tolvik_button::kFlashPeriodMs);
  EXPECT_EQ(flash_timers(), before);
}

}  // namespace
