/*
 * Drives the input pane's flashing frame. flash() starts a tick timer, and flash_step moves
 * flash_state_ on at each tick and asks for a repaint. render() reads that state to draw the
 * border white, black or not at all.
 */
#include "display/vexa_input_frame.h"

#include <utility>

#include "core/vexa_tick_timer.h"

vexa_input_frame::vexa_input_frame(std::function<void()> repaint) : repaint_(std::move(repaint)) {}

vexa_input_frame::~vexa_input_frame() {
  if (timer_) timer_->delete_timer();
}

void vexa_input_frame::flash() {
  if (!timer_) timer_ = vexa_tick_timer::create(flash_step, this);
  timer_->start(kFlashPeriodMs, kFlashTicks);
}

void vexa_input_frame::flash_step(void* user, vexa_tick_timer* timer) {
  auto* frame = static_cast<vexa_input_frame*>(user);
  const int tick = timer->fire_count();
  // Once the fire count reaches kFlashTicks - 1 (19), the frame goes back to none and the timer is
  // deleted. The next flash() then creates a new timer.
  if (tick >= kFlashTicks - 1) {
    frame->flash_state_ = 0;
    timer->delete_timer();
    frame->timer_ = nullptr;
  } else {
    // Even counts draw white and odd counts black, so the frame alternates every kFlashPeriodMs.
    frame->flash_state_ = tick % 2 == 0 ? 1 : 2;
  }
  if (frame->repaint_) frame->repaint_();
}

void vexa_input_frame::render(vexa_bitmap& bitmap) const {
  static const vexa_color kBlack{0, 0, 0};
  static const vexa_color kWhite{255, 255, 255};
  bitmap.Clear(kBlack);
  const vexa_color* edge = flash_state_ == 1 ? &kWhite : flash_state_ == 2 ? &kBlack : nullptr;
  bitmap.DrawBorderLines(15, edge);
}
