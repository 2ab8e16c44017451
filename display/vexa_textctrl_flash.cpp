// Background colour flashes and the main window's blinking frame.
#include "core/vexa_tick_timer.h"
#include "display/vexa_textctrl.h"

namespace {

// The frame blinks for kFrameTicks ticks of kFrameTickMs each, about four seconds in all, changing
// colour on each tick.
constexpr int kFrameTicks = 20;
constexpr int kFrameTickMs = 200;

}  // namespace

void vexa_textctrl::parse_colorflash(const char* text) {
  // A parse that yields a zero run has nothing to flash, so the background and the timer are left
  // as they were.
  const int run = flashes_.parse(text);
  if (run == 0) return;
  current_background_ = flashes_.blend(base_background_);
  reset_row_widths();
  view_.request_repaint();
  // The timer starts only when idle, so a flash that arrives during a running one joins the
  // running timer instead of restarting it.
  if (flash_timer_->current_state() == vexa_tick_timer::state::idle) {
    flash_timer_->start(vexa_color_flash_list::kTickMs, run);
  }
}

void vexa_textctrl::flash_tick(void* user, vexa_tick_timer* timer) {
  auto* self = static_cast<vexa_textctrl*>(user);
  self->current_background_ = self->flashes_.blend(self->base_background_);
  self->reset_row_widths();
  self->view_.request_repaint();
  if (self->flashes_.empty()) {
    // Stopped: a fresh idle timer waits for the next flash.
    timer->delete_timer();
    // The fresh timer is created idle, so the state check in parse_colorflash will start it on the
    // next flash.
    self->flash_timer_ = vexa_tick_timer::create(&vexa_textctrl::flash_tick, self);
  }
}

void vexa_textctrl::flash_frame() {
  // The timer is made only when none exists and lives until frame_tick ends the blink.
  if (!frame_timer_) frame_timer_ = vexa_tick_timer::create(&vexa_textctrl::frame_tick, this);
  frame_timer_->start(kFrameTickMs, kFrameTicks);
}

void vexa_textctrl::frame_tick(void* user, vexa_tick_timer* timer) {
  auto* self = static_cast<vexa_textctrl*>(user);
  const int tick = timer->fire_count();
  if (tick >= kFrameTicks - 1) {
    self->clear_border_style();
    timer->delete_timer();
    // Nulling the pointer makes the next flash_frame create a new timer.
    self->frame_timer_ = nullptr;
    return;
  }
  const vexa_color c = tick % 2 == 0 ? vexa_color{0, 0, 0} : vexa_color{255, 255, 255};
  self->frame_style_ = vexa_border_style{2, c, c, 0, c, c};
  self->set_border_style(&self->frame_style_);
}
