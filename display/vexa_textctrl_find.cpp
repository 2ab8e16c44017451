// What find in the scrollback needs of the pane: its kept text, the matches
// drawn over it and a match scrolled into view.
#include <algorithm>

#include "display/vexa_textctrl.h"

vexa_textctrl::text_extent vexa_textctrl::kept_text() {
  std::lock_guard<std::mutex> lock(mutex_);
  return text_extent{chunks_start_, shown_end_, clears_};
}

void vexa_textctrl::for_each_text_span(uint64_t from, uint64_t to,
                                       const std::function<void(const char*, size_t)>& visit) {
  std::lock_guard<std::mutex> lock(mutex_);
  from = std::max(from, chunks_start_);
  to = std::min(to, shown_end_);
  if (from < to) text_.for_each_span(from, to, visit);
}

void vexa_textctrl::set_highlights(const std::deque<uint64_t>* matches, size_t length, uint64_t current) {
  highlights_ = matches && length > 0 ? matches : nullptr;
  highlight_length_ = length;
  highlight_current_ = current;
  view_.request_repaint();
}

void vexa_textctrl::show_text_position(uint64_t pos) {
  layout_if_stale();
  int row = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), pos,
                                        [](uint64_t p, const render_line& r) { return p < r.start; });
    row = std::max(0, static_cast<int>(after - lines_.begin()) - 1);
  }
  // Only whole rows are drawn: the top one may not be.
  const int rows = top_anchored_ ? visible_rows()
                                 : std::max(1, (client_height_ - 2 * border_inset(client_height_) - 1) / line_height_);
  lock_scrolling();
  // A row already in view stays where it is; else it comes to the middle.
  if (top_anchored_) {
    if (row < display_pos_ || row >= display_pos_ + rows) set_display_pos(std::max(0, row - rows / 2));
  } else if (row > display_pos_ || row <= display_pos_ - rows) {
    set_display_pos(std::min(last_line(), std::max(row + rows / 2, rows - 1)));
  }
  update_scrollbar();
  view_.request_repaint();
}

// Black text on its own background reads whatever colour the server gave
// the pane.
const vexa_color* vexa_textctrl::highlight_at(uint64_t pos, size_t& from) const {
  static const vexa_color kCurrentMatch{255, 140, 0};
  static const vexa_color kOtherMatch{255, 236, 140};
  const std::deque<uint64_t>& matches = *highlights_;
  while (from < matches.size() && matches[from] + highlight_length_ <= pos) ++from;
  if (from == matches.size() || matches[from] > pos) return nullptr;
  return matches[from] == highlight_current_ ? &kCurrentMatch : &kOtherMatch;
}
