// Scrolling and the scroll lock: while locked, new text leaves the view still.
#include <algorithm>

#include "display/vexa_textctrl.h"

// At least one row, even when the pane is shorter than a line.
int vexa_textctrl::visible_rows() const { return std::max(1, client_height_ / line_height_); }

void vexa_textctrl::update_scrollbar() {
  const int rows = visible_rows();
  // In a bottom-anchored pane display_pos_ names the bottom line, so subtracting rows gives the
  // thumb's top.
  const int position = top_anchored_ ? display_pos_ : display_pos_ - rows;
  const int range = top_anchored_ ? last_line() + rows + 1 : last_line();
  // Twice, so that the bar redraws even when the position is unchanged.
  view_.set_scrollbar(position - 1, rows, range, rows);
  view_.set_scrollbar(position, rows, range, rows);
}

void vexa_textctrl::set_display_pos(int pos) {
  layout_if_stale();
  // The upper limit is last_line for a top-anchored pane and last_line plus the visible rows for a
  // bottom-anchored one.
  const int upper = top_anchored_ ? last_line() : last_line() + visible_rows();
  display_pos_ = std::clamp(pos, 0, std::max(upper, 0));
  view_.request_repaint();
}

void vexa_textctrl::scroll_by(int n) {
  layout_if_stale();
  const int rows = visible_rows();
  // Example: top-anchored with 100 lines (last 99) and 20 rows, upper is 80; landing there follows
  // new text, while any other position locks.
  const int upper = top_anchored_ ? last_line() + 1 - rows : last_line();
  const int lower = top_anchored_ ? 0 : rows - 1;
  // int64 keeps display_pos_ + n from overflowing before the clamp.
  const int64_t wanted = int64_t{display_pos_} + n;
  const int pos = static_cast<int>(std::min<int64_t>(std::max<int64_t>(wanted, lower), upper));
  if (pos == upper) unlock_scrolling();
  else lock_scrolling();
  set_display_pos(pos);
  update_scrollbar();
}

namespace {
// Half the rows, at least 1; scroll_up and scroll_down cap n at this amount.
int half_page(int rows) { return std::max(1, rows * 50 / 100); }
}  // namespace

void vexa_textctrl::scroll_up(int n) { scroll_by(-std::min(n, half_page(visible_rows()))); }
void vexa_textctrl::scroll_down(int n) { scroll_by(std::min(n, half_page(visible_rows()))); }
void vexa_textctrl::page_up() { scroll_by(-half_page(visible_rows())); }
void vexa_textctrl::page_down() { scroll_by(half_page(visible_rows())); }

void vexa_textctrl::lock_scrolling() {
  // A repaint is requested even when lock_disabled_ keeps the pane following.
  if (!following_) return;
  view_.request_repaint();
  if (lock_disabled_) return;
  following_ = 0;
  scroll_locked_ = 1;
  notify_scroll_lock_change();
}

void vexa_textctrl::unlock_scrolling() {
  if (following_) return;
  following_ = 1;
  scroll_locked_ = 0;
  // Unlocking jumps to the newest text.
  display_pos_ = top_anchored_ ? last_line() + 1 - visible_rows() : last_line();
  update_scrollbar();
  view_.request_repaint();
  notify_scroll_lock_change();
}

void vexa_textctrl::scrollbar_thumb(int t) {
  layout_if_stale();
  const int rows = visible_rows();
  const int end = top_anchored_ ? last_line() + 1 - rows : last_line();
  // When every line fits, the thumb value is used as it stands and the pane always follows.
  if (last_line() + 1 > rows) {
    const int pos = top_anchored_ ? t : t + rows;
    set_display_pos(pos);
    if (pos >= end) unlock_scrolling();
    else lock_scrolling();
  } else {
    set_display_pos(t);
    unlock_scrolling();
  }
  update_scrollbar();
}
