#include "display/vexa_textctrl.h"

#include <algorithm>

#include "automap/vexa_font.h"
#include "core/vexa_log.h"
#include "core/vexa_tick_timer.h"

namespace {

// One appended segment is stored in pieces of at most this many characters.
constexpr int kSegmentChars = 5999;

int url_hotlinking_on = 1;

}  // namespace

vexa_textctrl::vexa_textctrl(vexa_textctrl_view& view) : view_(view) {
  flash_timer_ = vexa_tick_timer::create(&vexa_textctrl::flash_tick, this);
  measure(nullptr, 0);
  std::lock_guard<std::mutex> lock(mutex_);
  relayout_locked();
}

vexa_textctrl::~vexa_textctrl() {
  for (vexa_tick_timer* timer : {flash_timer_, frame_timer_, drag_timer_}) {
    if (timer) timer->delete_timer();
  }
}

void vexa_textctrl::measure(const vexa_font* font, int compact) {
  font_ = font;
  int tallest = 1;
  for (int b = 0; b < 256; ++b) {
    // Only printable bytes are stored (others become '.'), so measuring the
    // rest as '.' keeps measure and draw in step whatever reaches here.
    const char c = b >= 32 && b <= 126 ? static_cast<char>(b) : '.';
    const vexa_bitmap* glyph = font ? font->glyph(c) : nullptr;
    glyph_width_[b] = glyph ? glyph->width() : 0;
    if (glyph) tallest = std::max(tallest, glyph->height());
  }
  // Line ends are stored with the text and draw as nothing.
  glyph_width_[static_cast<unsigned char>('\r')] = 0;
  glyph_width_[static_cast<unsigned char>('\n')] = 0;
  const vexa_bitmap* f = font ? font->glyph('f') : nullptr;
  line_height_ = std::max(1, (f ? f->height() : 1) - (compact ? 1 : 0));
  clear_height_ = std::max(line_height_, tallest);
}

void vexa_textctrl::set_font(const vexa_font& font, int compact) {
  measure(&font, compact);
  reset_row_widths();
  relayout();
  update_scrollbar();
}

void vexa_textctrl::on_resize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
  if (width != last_width_) layout_stale_ = 1;
  view_.place_scrollbar(scrollbar_shown_ != 0);
  unlock_scrolling();
  update_scrollbar();
  reset_row_widths();
  view_.request_repaint();
}

void vexa_textctrl::layout_if_stale() {
  if (!layout_stale_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    relayout_locked();
  }
  update_scrollbar();
}

void vexa_textctrl::relayout() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    relayout_locked();
  }
  view_.request_repaint();
}

void vexa_textctrl::append_text(const char* text) {
  if (!text) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (skip_leading_newlines_) {
      while (*text == '\n') ++text;
      skip_leading_newlines_ = 0;
    }
    char buffer[kSegmentChars + 1];
    int length = 0;
    // A segment longer than the buffer goes on in the next chunk.
    auto put = [&](char c) {
      if (length == kSegmentChars) {
        add_chunk(buffer, length);
        length = 0;
      }
      buffer[length++] = c;
    };
    for (const char* p = text; *p; ++p) {
      const unsigned char b = static_cast<unsigned char>(*p);
      if (b == '\t') {
        for (int n = 8 - column_; n > 0; --n) put(' ');
        column_ = 0;
      } else if (b == '\n' || b == '\r') {
        put(static_cast<char>(b));
        add_chunk(buffer, length);
        length = 0;
        column_ = 0;
      } else {
        put(b >= 32 && b <= 126 ? static_cast<char>(b) : '.');
        column_ = (column_ + 1) % 8;
      }
    }
    if (length > 0) add_chunk(buffer, length);
  }
  update_scrollbar();
  view_.request_repaint();
}

void vexa_textctrl::add_chunk(const char* text, int length) {
  const uint64_t start = text_.size();
  text_.append(text, length);
  chunks_.push_back(source_chunk{static_cast<uint16_t>(length), static_cast<uint8_t>(text_color_.red),
                                 static_cast<uint8_t>(text_color_.green), static_cast<uint8_t>(text_color_.blue)});
  // A stale layout is rebuilt whole before anyone looks at it.
  if (!layout_stale_) layout_chunk(chunks_.size() - 1, start);
}

void vexa_textctrl::clear() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    has_selection_ = 0;
    text_.clear();
    chunks_ = {};
    lines_ = {};
    column_ = 0;
    skip_leading_newlines_ = 1;
    relayout_locked();
  }
  update_scrollbar();
  view_.request_repaint();
}

void vexa_textctrl::set_colors(const vexa_color& text_color, const vexa_color& background) {
  text_color_ = text_color;
  base_background_ = background;
  current_background_ = background;
  reset_row_widths();
  view_.request_repaint();
}

void vexa_textctrl::set_linewrap(int on) {
  if (linewrap_ == on) return;
  linewrap_ = on;
  relayout();
  update_scrollbar();
}

void vexa_textctrl::show_scrollbar(int on) {
  if (scrollbar_shown_ == on) return;
  scrollbar_shown_ = on;
  on_resize(client_width_, client_height_);
}

void vexa_textctrl::set_border_style(const vexa_border_style* style) {
  border_style_ = style;
  reset_row_widths();
  view_.request_repaint();
}

void vexa_textctrl::set_border_enabled(int on) {
  border_enabled_ = on;
  reset_row_widths();
  view_.request_repaint();
}

void vexa_textctrl::set_top_anchored(int on) {
  top_anchored_ = on;
  relayout();
  update_scrollbar();
}

void vexa_textctrl::cell_size(int& width, int& height) const {
  width = 0;
  for (int b = 32; b <= 126; ++b) width = std::max(width, glyph_width_[b]);
  height = line_height_;
}

std::string vexa_textctrl::line_text(int line, size_t max_chars) const {
  if (line < 0 || line > last_line()) return std::string();
  const uint64_t start = lines_[static_cast<size_t>(line)].start;
  const uint64_t length = line_end(static_cast<size_t>(line)) - start;
  std::string text(static_cast<size_t>(std::min<uint64_t>(length, max_chars)), '\0');
  text_.copy(start, text.size(), &text[0]);
  return text;
}

int vexa_textctrl::line_ended(int line) const {
  return line >= 0 && line <= last_line() ? static_cast<int>(lines_[static_cast<size_t>(line)].ended) : 0;
}

void vexa_textctrl::set_url_hotlinking(int on) { url_hotlinking_on = on; }
int vexa_textctrl::url_hotlinking() { return url_hotlinking_on; }

void vexa_textctrl::handle_url_click(const char*) {
  if (log_level > 1) log_printf("vexa_textctrl::handle_url_click() - no handler.\n");
}

void vexa_textctrl::handle_middle_mouse_click() {
  if (log_level > 1) log_printf("vexa_textctrl::handle_middle_mouse_click() - no handler.\n");
}

void vexa_textctrl::notify_scroll_lock_change() {
  if (log_level > 1) log_printf("vexa_textctrl::notify_scroll_lock_change() - state %d, no handler.\n", following_);
}
