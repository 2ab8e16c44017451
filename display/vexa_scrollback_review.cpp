#include "display/vexa_scrollback_review.h"

#include <algorithm>
#include <utility>

#include "display/vexa_textctrl.h"

namespace {

// A line's rows run from its start to the row a line feed ends (or the last).
int start_of(const vexa_textctrl& pane, int row) {
  while (row > 0 && !pane.line_ended(row - 1)) --row;
  return row;
}

int end_of(const vexa_textctrl& pane, int row) {
  while (row < pane.last_line() && !pane.line_ended(row)) ++row;
  return row;
}

std::string text_of(const vexa_textctrl& pane, int end_row) {
  std::string text;
  for (int row = start_of(pane, end_row); row <= end_row; ++row) text += pane.line_text(row);
  return text;
}

// The end row of the nearest line worth reading that ends before row, or -1.
int worth_before(const vexa_textctrl& pane, int row, const vexa_scrollback_review::worth_reading& worth) {
  for (int end = row - 1; end >= 0; end = start_of(pane, end) - 1) {
    if (worth(text_of(pane, end))) return end;
  }
  return -1;
}

// The end row of the nearest line worth reading that starts at row or later, or -1.
int worth_from(const vexa_textctrl& pane, int row, const vexa_scrollback_review::worth_reading& worth) {
  for (int end = 0; row <= pane.last_line(); row = end + 1) {
    end = end_of(pane, row);
    if (worth(text_of(pane, end))) return end;
  }
  return -1;
}

int newest_end(vexa_textctrl& pane, const vexa_scrollback_review::worth_reading& worth) {
  pane.layout_if_stale();
  return worth_before(pane, pane.last_line() + 1, worth);
}

}  // namespace

vexa_scrollback_review::vexa_scrollback_review(vexa_textctrl& pane, worth_reading worth)
    : pane_(pane), worth_(std::move(worth)) {}

std::string vexa_scrollback_review::newest_line(vexa_textctrl& pane, const worth_reading& worth) {
  const int end = newest_end(pane, worth);
  return end < 0 ? std::string() : text_of(pane, end);
}

// The cursor's line: the newest while the pane follows the text; while it
// is locked, the line the review left it on, unless it was scrolled since.
int vexa_scrollback_review::current_end() {
  pane_.layout_if_stale();
  if (pane_.following()) return newest_end(pane_, worth_);
  if (cursor_end_ >= 0 && cursor_end_ <= pane_.last_line() && pane_.display_pos() == held_pos_) return cursor_end_;
  return end_of(pane_, std::clamp(pane_.display_pos(), 0, std::max(pane_.last_line(), 0)));
}

// The line at the bottom, or on the first page as the scroll keys show it.
void vexa_scrollback_review::hold(int end_row) {
  pane_.lock_scrolling();
  pane_.set_display_pos(std::max(end_row, std::min(pane_.visible_rows() - 1, pane_.last_line())));
  cursor_end_ = end_row;
  held_pos_ = pane_.display_pos();
}

void vexa_scrollback_review::newest_line_reached() {
  pane_.unlock_scrolling();
  cursor_end_ = -1;
}

vexa_scrollback_review::reading vexa_scrollback_review::previous() {
  const int current = current_end();
  if (current < 0) return {std::string(), true};
  const int target = worth_before(pane_, start_of(pane_, current), worth_);
  if (target < 0) {
    hold(current);
    return {text_of(pane_, current), true};
  }
  hold(target);
  return {text_of(pane_, target), false};
}

vexa_scrollback_review::reading vexa_scrollback_review::next() {
  const int newest = newest_end(pane_, worth_);
  if (pane_.following() || newest < 0) return {newest < 0 ? std::string() : text_of(pane_, newest), true};
  const int target = worth_from(pane_, current_end() + 1, worth_);
  if (target >= 0 && target < newest) {
    hold(target);
    return {text_of(pane_, target), false};
  }
  // The newest line: the pane follows the text again.
  newest_line_reached();
  return {text_of(pane_, newest), target < 0};
}

vexa_scrollback_review::reading vexa_scrollback_review::newest() {
  const int newest = newest_end(pane_, worth_);
  newest_line_reached();
  return {newest < 0 ? std::string() : text_of(pane_, newest), false};
}
