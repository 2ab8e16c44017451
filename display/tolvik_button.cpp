/*
 * Flashes a button with a tick timer that is created on the first flash and reused by later ones.
 * Each firing picks the next frame colour, and the last firing deletes the timer. shown_image
 * draws the frame onto a copy of the current image.
 */
#include "display/tolvik_button.h"

#include "core/vexa_tick_timer.h"

tolvik_button::~tolvik_button() {
  if (flash_timer_) flash_timer_->delete_timer();
}

void tolvik_button::flash() {
  if (!flash_timer_) flash_timer_ = vexa_tick_timer::create(&tolvik_button::on_flash_tick, this);
  flash_timer_->start(kFlashPeriodMs, kFlashTicks);
}

void tolvik_button::on_flash_tick(void* user, vexa_tick_timer* timer) {
  auto* button = static_cast<tolvik_button*>(user);
  const int tick = timer->fire_count();
  // Even firings give the white frame and odd ones the black. The twentieth firing, with fire
  // count 19, clears the frame.
  int next = tick % 2 == 0 ? 1 : 2;
  if (tick + 1 >= kFlashTicks) {
    next = 0;
    timer->delete_timer();
    button->flash_timer_ = nullptr;
  }
  if (next == button->flash_state_) return;
  button->flash_state_ = next;
  button->request_repaint();
}

const vexa_bitmap& tolvik_button::shown_image() {
  const vexa_bitmap& image = current_image();
  if (flash_state_ == 0) return image;
  // The copy lives in a member so the returned reference outlives this call.
  framed_ = image;
  framed_.DrawRoundedFrame(flash_state_ == 1 ? vexa_color{255, 255, 255} : vexa_color{0, 0, 0});
  return framed_;
}
