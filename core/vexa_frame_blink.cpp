/*
 * Drives the blink's phase from one tick timer that is created on the first start, reused by every
 * later start and deleted with the blink; step turns the timer's fire count into a phase and tells
 * the user.
 */
#include "core/vexa_frame_blink.h"

#include "core/vexa_tick_timer.h"

vexa_frame_blink::~vexa_frame_blink() {
  if (timer_) timer_->delete_timer();
}

void vexa_frame_blink::start() {
  if (!timer_) timer_ = vexa_tick_timer::create(&vexa_frame_blink::step, this);
  timer_->start(kTickMs, kTicks);
}

void vexa_frame_blink::step(void* self, vexa_tick_timer* timer) {
  auto* blink = static_cast<vexa_frame_blink*>(self);
  const int tick = timer->fire_count();
  if (tick >= kTicks - 1) {
    blink->phase_ = none;
  } else {
    blink->phase_ = tick % 2 == 0 ? white : black;
  }
  blink->changed_(blink->user_);
}
