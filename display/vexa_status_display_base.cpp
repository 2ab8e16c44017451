#include "display/vexa_status_display_base.h"

#include "automap/vexa_bitmap.h"
#include "core/vexa_tick_timer.h"

vexa_status_display_base::vexa_status_display_base(vexa_status_display_view& view) : view_(view) {}

vexa_status_display_base::~vexa_status_display_base() {
  if (flash_timer_) flash_timer_->delete_timer();
}

void vexa_status_display_base::on_resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  request_repaint();
}

void vexa_status_display_base::set_edge_flags(int flags) {
  if (flags == edge_flags_) return;
  edge_flags_ = flags;
  request_repaint();
}

void vexa_status_display_base::start_flash() {
  // A flash during a flash restarts the same timer: a second timer would
  // fight the first over the frame's colour.
  if (!flash_timer_) flash_timer_ = vexa_tick_timer::create(&vexa_status_display_base::flash_tick, this);
  flash_timer_->start(kFlashTickMs, kFlashTicks);
}

void vexa_status_display_base::flash_tick(void* user, vexa_tick_timer* timer) {
  auto* self = static_cast<vexa_status_display_base*>(user);
  const int tick = timer->fire_count();
  if (tick >= kFlashTicks - 1) {
    self->flash_state_ = flash_none;
  } else {
    self->flash_state_ = tick % 2 == 0 ? flash_white : flash_black;
  }
  self->request_repaint();
}

void vexa_status_display_base::request_repaint() {
  if (repaint_pending_) return;
  repaint_pending_ = true;
  view_.request_repaint();
}

void vexa_status_display_base::draw_frame(vexa_bitmap& bitmap) const {
  if (flash_state_ == flash_none) {
    if (edge_flags_ != 0) bitmap.DrawBorderLines(edge_flags_);
    return;
  }
  const vexa_color color = flash_state_ == flash_white ? vexa_color{255, 255, 255} : vexa_color{0, 0, 0};
  bitmap.DrawBorderLines(edge_flags_ | 1, &color);
}
