// The mouse: selecting and copying text, opening a clicked address, the
// wheel and the buttons that scroll.
#include <algorithm>
#include <cstdlib>

#include "core/vexa_log.h"
#include "core/vexa_tick_timer.h"
#include "display/vexa_textctrl.h"
#include "display/vexa_url_finder.h"

namespace {

// Drag scrolling ticks every 60 ms, and each wheel notch scrolls 3 lines before the half-page cap.
constexpr int kDragTickMs = 60;
constexpr int kWheelLinesPerNotch = 3;
constexpr int kUrlSearchChars = 5999;

// Rounds toward negative infinity: floor_div(-1, 16) is -1 where -1 / 16 is 0, so a point just
// above the inset maps to row -1, not row 0.
int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

// Rows and characters are found where render() draws them, inside the
// border's inset.
void vexa_textctrl::translate_xy_to_line_and_offset(int x, int y, int& line, int& offset) const {
  const int inset = border_inset(client_height_);
  // In a bottom-anchored pane rows are counted up from the bottom, and y = client_height_ - inset
  // - 2 falls in row 0.
  const int row = top_anchored_ ? floor_div(y - inset, line_height_)
                                : floor_div(client_height_ - inset - 2 - y, line_height_);
  const int64_t wanted = top_anchored_ ? int64_t{std::max(display_pos_, 0)} + row : int64_t{display_pos_} - row;
  // Points above or below the text clamp to the first or last line.
  line = static_cast<int>(std::clamp<int64_t>(wanted, 0, last_line()));
  const size_t l = static_cast<size_t>(line);
  const uint64_t start = lines_[l].start;
  const uint64_t end = line_end(l);
  const int64_t target = std::max(x - inset, 0);
  int64_t right = 0;
  for (uint64_t pos = start; pos < end; ++pos) {
    right += glyph_width_[static_cast<unsigned char>(text_.at(pos))];
    // The offset is the first character whose right edge reaches x; a point past the text gives
    // end - start, one beyond the last character.
    if (right >= target) {
      offset = static_cast<int>(pos - start);
      return;
    }
  }
  offset = static_cast<int>(end - start);
}

void vexa_textctrl::normalise_selection() {
  selection_start_ = std::min(anchor_, cursor_);
  // This relies on text_pos ordering by line and then by offset.
  selection_end_ = anchor_ < cursor_ ? cursor_ : anchor_;
}

void vexa_textctrl::set_cursor_to_point(int x, int y) {
  translate_xy_to_line_and_offset(x, y, cursor_.line, cursor_.offset);
}

void vexa_textctrl::copy_selection_to_clipboard() {
  std::wstring copied;
  for (int line = selection_start_.line; line <= selection_end_.line && line <= last_line(); ++line) {
    const std::string text = line_text(line);
    const int64_t from = line == selection_start_.line ? selection_start_.offset : 0;
    // An end past the line's last character (the pointer beyond the text)
    // stops at that character.
    const int64_t to = std::min<int64_t>(line == selection_end_.line ? selection_end_.offset : INT64_MAX,
                                         static_cast<int64_t>(text.size()) - 1);
    for (int64_t i = std::max<int64_t>(from, 0); i <= to; ++i) {
      // Each byte is widened to one wchar_t with the same value 0 to 255.
      copied += static_cast<wchar_t>(static_cast<unsigned char>(text[static_cast<size_t>(i)]));
    }
    // Lines are joined with CRLF only where a newline ended them, so wrapped rows join into one
    // line.
    if (line < selection_end_.line && line_ended(line)) copied += L"\r\n";
  }
  view_.set_clipboard_text(copied);
}

int vexa_textctrl::url_clicked_on(int line, int offset) {
  // Returns 1 only when a URL was found and handled; the caller then skips starting a selection.
  if (!url_hotlinking() || line < 0 || line > last_line()) return 0;
  const std::string text = line_text(line, kUrlSearchChars);
  std::string url;
  int first = 0;
  int last = 0;
  if (!extract_url_at(text.c_str(), static_cast<int>(text.size()), offset, url, first, last)) return 0;
  handle_url_click(url.c_str());
  // The URL's span is selected and copied as well as opened.
  anchor_ = selection_start_ = text_pos{line, first};
  cursor_ = selection_end_ = text_pos{line, last};
  has_selection_ = 1;
  copy_selection_to_clipboard();
  view_.request_repaint();
  // While this flag is set, mouse ignores every event until the left button comes up, so the press
  // does not start a new selection.
  url_click_pending_ = 1;
  return 1;
}

void vexa_textctrl::mouse(const vexa_mouse_event& event) {
  layout_if_stale();
  drag_speed_ = 0;
  using kind = vexa_mouse_event::kind_t;
  const bool left_press = event.kind == kind::left_down || event.kind == kind::left_dclick;
  const bool middle_press = event.kind == kind::middle_down || event.kind == kind::middle_dclick;
  const bool pressed = left_press || middle_press || event.kind == kind::right_down;
  const bool held = event.left_held || event.middle_held || event.right_held;
  // Plain pointer moves with no button held are ignored.
  if (!held && !pressed && event.kind != kind::wheel && event.kind != kind::left_up) return;
  if (url_click_pending_) {
    if (event.kind == kind::left_up) url_click_pending_ = 0;
    return;
  }
  if (event.kind == kind::wheel && event.wheel_rotation != 0) {
    // A zero delta counts as 120, and any nonzero rotation is at least one notch; rotation -240
    // with delta 120 gives scroll_down(6), then the half-page cap applies.
    const int delta = event.wheel_delta > 0 ? event.wheel_delta : 120;
    const int notches = std::max(1, std::abs(event.wheel_rotation) / delta);
    if (event.wheel_rotation > 0) scroll_up(kWheelLinesPerNotch * notches);
    else scroll_down(kWheelLinesPerNotch * notches);
  }
  if (event.kind == kind::right_down) {
    if (log_level > 1) log_printf("mouse right button down\n");
    unlock_scrolling();
  }
  if (middle_press) handle_middle_mouse_click();
  // Only left-button events go on to the selection code.
  if (!event.left_held && !left_press && event.kind != kind::left_up) return;

  int x = event.x;
  int y = event.y;
  if (x < 0) {  // left of the pane: the end of the row above
    x = client_width_;
    y -= line_height_;
  }
  text_pos at{0, 0};
  translate_xy_to_line_and_offset(x, y, at.line, at.offset);
  const int height = client_height_;
  if (left_press) {
    if (url_clicked_on(at.line, at.offset)) return;
    has_selection_ = 0;
    anchor_ = cursor_ = at;
    if (!selecting_) {
      selecting_ = 1;
      view_.capture_mouse();
    }
    view_.request_repaint();
  } else if (event.kind == kind::motion) {
    cursor_ = at;
    if (y < 0 || y > height) {
      // The speed grows with the distance outside: with height 200, line height 16 and y = -50, it
      // is 2 * -50 * 16 / 200 = -8, so each tick scrolls up 8 lines (capped at half a page).
      drag_speed_ = y < 0 ? 2 * y * line_height_ / std::max(height, 1)
                          : 2 * (y - height) * line_height_ / std::max(height, 1);
      if (!drag_timer_) {
        drag_timer_ = vexa_tick_timer::create(&vexa_textctrl::drag_tick, this);
        drag_timer_->start_unlimited(kDragTickMs);
      }
      // The cursor is pinned to the top or bottom edge while drag_tick scrolls.
      if (y < 0) set_cursor_to_point(0, 0);
      else set_cursor_to_point(0, 2 * height);
    } else if (!(anchor_ == cursor_)) {
      // A non-empty drag locks scrolling so that new text does not move the selection.
      lock_scrolling();
    }
  } else if (event.kind == kind::left_up && selecting_) {
    selecting_ = 0;
    cursor_ = at;
    view_.release_mouse();
  }
  // The selection is copied on every change, not only on release.
  if (!(anchor_ == cursor_)) has_selection_ = 1;
  else if (!has_selection_) return;
  normalise_selection();
  copy_selection_to_clipboard();
  view_.request_repaint();
}

void vexa_textctrl::drag_tick(void* user, vexa_tick_timer* timer) {
  auto* self = static_cast<vexa_textctrl*>(user);
  // Every mouse event resets drag_speed_ to 0, so any event that is not outside the pane stops the
  // timer on its next tick.
  if (self->drag_speed_ == 0) {
    timer->delete_timer();
    self->drag_timer_ = nullptr;
    return;
  }
  if (self->drag_speed_ < 0) {
    self->scroll_up(-self->drag_speed_);
    self->set_cursor_to_point(0, 0);
  } else {
    self->scroll_down(self->drag_speed_);
    // The point far below the pane puts the cursor at offset 0 of a line below the visible rows,
    // clamped to the last line.
    self->set_cursor_to_point(0, 4 * self->client_height_);
  }
  self->normalise_selection();
  self->copy_selection_to_clipboard();
  self->view_.request_repaint();
}

void vexa_textctrl::clear_selection() {
  if (!has_selection_) return;
  has_selection_ = 0;
  view_.request_repaint();
}

void vexa_textctrl::mouse_capture_lost() {
  if (log_level > 1) log_printf("vexa_textctrl::mouse_capture_lost_handler()\n");
  // When capture is lost, the last selection is still copied, but it is cleared and selecting
  // ends.
  if (has_selection_) {
    normalise_selection();
    copy_selection_to_clipboard();
  }
  has_selection_ = 0;
  selecting_ = 0;
}
