/*
 * Common state for the status panes: their size, frame edge flags and a flash blink. Repaint
 * requests are coalesced by a pending flag, which keeps repeat requests from reaching the view
 * while it is set.
 */
#include "display/vexa_status_display_base.h"

#include "automap/vexa_bitmap.h"

vexa_status_display_base::vexa_status_display_base(vexa_status_display_view& view) : view_(view) {}

vexa_status_display_base::~vexa_status_display_base() = default;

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

void vexa_status_display_base::start_flash() { blink_.start(); }

// A static callback that receives the pane as a void pointer. That pointer must be a
// vexa_status_display_base.
void vexa_status_display_base::blink_changed(void* self) {
  static_cast<vexa_status_display_base*>(self)->request_repaint();
}

void vexa_status_display_base::request_repaint() {
  if (repaint_pending_) return;
  repaint_pending_ = true;
  view_.request_repaint();
}

void vexa_status_display_base::draw_frame(vexa_bitmap& bitmap) const {
  if (flash_state() == flash_none) {
    if (edge_flags_ != 0) bitmap.DrawBorderLines(edge_flags_);
    return;
  }
  // While flashing, the frame is white or black depending on the blink phase. Edge bit 1 is always
  // added, so at least that edge shows even when the pane has no edge flags.
  const vexa_color color = flash_state() == flash_white ? vexa_color{255, 255, 255} : vexa_color{0, 0, 0};
  bitmap.DrawBorderLines(edge_flags_ | 1, &color);
}
