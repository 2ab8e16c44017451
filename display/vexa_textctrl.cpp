/*
 * Keeps the scrollback text as coloured chunks and applies the window's and the decoder's calls to
 * it. append_text cleans and splits text under the mutex, and add_chunk stores each piece in the
 * arena, lays it out and trims to the line limit. The scrollbar update and the repaint request
 * come after the lock is released. A clear while frozen only records where the old text ends; thaw
 * drops that text, lays out what came meanwhile and applies the limit. for_each_run reads the
 * chunks back as colour runs.
 */
#include "display/vexa_textctrl.h"

#include <algorithm>
#include <cstring>

#include "automap/vexa_bitmap.h"
#include "automap/vexa_font.h"
#include "core/vexa_log.h"
#include "core/vexa_tick_timer.h"

namespace {

// One appended segment is stored in pieces of at most this many characters.
constexpr int kSegmentChars = 5999;

int url_hotlinking_on = 1;

// A glyph's green byte is its coverage.
bool is_blank(const vexa_bitmap& glyph) {
  for (int y = 0; y < glyph.height(); ++y) {
    const vexa_pixel* row = glyph.row(y);
    for (int x = 0; x < glyph.width(); ++x) {
      if (row[x].green != 0) return false;
    }
  }
  return true;
}

}  // namespace

// Without a font, measure leaves every glyph 0 wide and rows 1 high; the first layout runs under
// the mutex like every other.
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
    glyph_blank_[b] = glyph && is_blank(*glyph);
    if (glyph) tallest = std::max(tallest, glyph->height());
  }
  // Line ends are stored with the text and draw as nothing.
  glyph_width_[static_cast<unsigned char>('\r')] = 0;
  glyph_width_[static_cast<unsigned char>('\n')] = 0;
  const vexa_bitmap* f = font ? font->glyph('f') : nullptr;
  // Row height follows 'f', one pixel less when compact and never below 1, and clear_height_
  // covers taller glyphs: an 'f' 14 high, compact, with a 16-high glyph gives rows of 13 and 16 to
  // clear.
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
  // Only the width changes where rows wrap, so only it makes the layout stale.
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
    // After a clear, line feeds at the start of the next text are dropped, once.
    if (skip_leading_newlines_) {
      while (*text == '\n') ++text;
      skip_leading_newlines_ = 0;
    }
    char buffer[kSegmentChars + 1];
    int length = 0;
    // A segment longer than the buffer goes on in the next chunk.
    auto put = [&](char c) {
      // A full buffer goes out as a chunk, so no chunk exceeds kSegmentChars and its length fits
      // source_chunk's 16 bits.
      if (length == kSegmentChars) {
        add_chunk(buffer, length);
        length = 0;
      }
      buffer[length++] = c;
    };
    for (const char* p = text; *p; ++p) {
      // Most text is printable: a run of it is copied whole.
      const char* run = p;
      while (static_cast<unsigned char>(*p) >= 32 && static_cast<unsigned char>(*p) <= 126) ++p;
      // column_ advances by the run's length modulo 8: column 6 and a run of 5 give 3.
      column_ = static_cast<int>((static_cast<size_t>(column_) + static_cast<size_t>(p - run)) % 8);
      while (run < p) {
        if (length == kSegmentChars) {
          add_chunk(buffer, length);
          length = 0;
        }
        const int take = std::min(static_cast<int>(p - run), kSegmentChars - length);
        std::memcpy(buffer + length, run, static_cast<size_t>(take));
        length += take;
        run += take;
      }
      if (!*p) break;
      const unsigned char b = static_cast<unsigned char>(*p);
      if (b == '\t') {
        // A TAB fills to the next multiple of 8: at column 3 it adds 5 spaces, at column 0 a full
        // 8.
        for (int n = 8 - column_; n > 0; --n) put(' ');
        column_ = 0;
      } else if (b == '\n' || b == '\r') {
        // A line end closes the chunk, so a line feed is only ever a chunk's last character, and
        // add_chunk counts lines by that.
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
  text_.append(text, length);
  chunks_.push_back(source_chunk{static_cast<uint16_t>(length), static_cast<uint8_t>(text_color_.red),
                                 static_cast<uint8_t>(text_color_.green), static_cast<uint8_t>(text_color_.blue),
                                 attr_, color_code_});
  if (text[length - 1] == '\n') ++kept_lines_;
  // A stale layout is rebuilt whole before anyone looks at it.
  lay_out_shown_chunks(text);
  // Trimming waits for a block of slack: with limit 1000 the block is 125, so at 1125 kept lines
  // the oldest 125 go; while frozen nothing is dropped.
  if (line_limit_ > 0 && !frozen_ && kept_lines_ >= line_limit_ + drop_block(line_limit_)) {
    drop_oldest_lines(kept_lines_ - line_limit_);
  }
}

void vexa_textctrl::clear() {
  if (frozen_) {
    // Only the end of the old text is noted, as a chunk number and an arena position; the screen
    // keeps that text until thaw drops it, while line counting and tab columns start afresh now.
    clear_pending_ = 1;
    cleared_chunk_ = chunk_base_ + chunks_.size();
    cleared_pos_ = text_.size();
    kept_lines_ = 0;
    column_ = 0;
    skip_leading_newlines_ = 1;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    has_selection_ = 0;
    ++clears_;
    text_.clear();
    chunks_ = {};
    chunk_base_ = 0;
    chunks_start_ = 0;
    shown_chunks_ = 0;
    shown_end_ = 0;
    kept_lines_ = 0;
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
  // While frozen the new background waits for the thaw; the text colour already applies to text
  // appended meanwhile.
  if (frozen_) {
    held_background_ = 1;
    return;
  }
  // The text colour only touches text still to come.
  if (current_background_.red == background.red && current_background_.green == background.green &&
      current_background_.blue == background.blue) {
    return;
  }
  current_background_ = background;
  reset_row_widths();
  view_.request_repaint();
}

void vexa_textctrl::set_codes(int attr, int color_code) {
  attr_ = static_cast<uint8_t>(attr);
  color_code_ = static_cast<uint8_t>(color_code);
}

void vexa_textctrl::freeze() { frozen_ = 1; }

void vexa_textctrl::thaw() {
  if (!frozen_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    frozen_ = 0;
    // The order matters: the cleared text goes first, then what came while frozen is laid out, and
    // only then is the line limit applied that add_chunk skipped.
    if (clear_pending_) drop_cleared_text();
    lay_out_shown_chunks();
    if (line_limit_ > 0 && kept_lines_ >= line_limit_ + drop_block(line_limit_)) {
      drop_oldest_lines(kept_lines_ - line_limit_);
    }
  }
  if (held_background_) {
    held_background_ = 0;
    current_background_ = base_background_;
    reset_row_widths();
  }
  // As unlock_scrolling places it, even when the view follows already.
  display_pos_ = top_anchored_ ? last_line() + 1 - visible_rows() : last_line();
  following_ = 0;
  unlock_scrolling();
}

void vexa_textctrl::set_line_limit(int lines) {
  // A negative limit counts as 0, and a new limit trims straight down to it with no block of
  // slack: 800 kept lines and limit 500 drop 300 at once.
  line_limit_ = std::max(lines, 0);
  if (line_limit_ == 0 || frozen_ || kept_lines_ <= line_limit_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    drop_oldest_lines(kept_lines_ - line_limit_);
  }
  update_scrollbar();
  view_.request_repaint();
}

// The text cleared while frozen goes, and the rows start again after it.
void vexa_textctrl::drop_cleared_text() {
  clear_pending_ = 0;
  // Runs with the mutex held, from thaw. Chunk numbers count from the first ever, so
  // cleared_chunk_ - chunk_base_ is the index; the shown markers move to the cut so layout starts
  // over after it, and drop_before frees only blocks lying wholly before it.
  chunks_.erase(chunks_.begin(), chunks_.begin() + static_cast<std::ptrdiff_t>(cleared_chunk_ - chunk_base_));
  chunk_base_ = cleared_chunk_;
  chunks_start_ = cleared_pos_;
  shown_chunks_ = cleared_chunk_;
  shown_end_ = cleared_pos_;
  text_.drop_before(cleared_pos_);
  relayout_locked();
}

void vexa_textctrl::for_each_run(const std::function<bool(const text_run&)>& visit) const {
  std::string text;
  // Text cleared while frozen is history no more.
  uint64_t pos = clear_pending_ ? cleared_pos_ : chunks_start_;
  size_t i = clear_pending_ ? static_cast<size_t>(cleared_chunk_ - chunk_base_) : 0;
  while (i < chunks_.size()) {
    const source_chunk& first = chunks_[i];
    text.clear();
    // Chunks of one look join up to kRunChars; an over-long one goes on in
    // the next run.
    for (; i < chunks_.size(); ++i) {
      const source_chunk& c = chunks_[i];
      // Runs join on attribute and RGB alone; a run carries its first chunk's colour code.
      if (c.attr != first.attr || c.red != first.red || c.green != first.green || c.blue != first.blue) break;
      const size_t room = static_cast<size_t>(kRunChars) - text.size();
      // A full run ends here, and the same chunk starts the next.
      if (room == 0) break;
      const size_t take = std::min<size_t>(room, c.length);
      const size_t at = text.size();
      text.resize(at + take);
      text_.copy(pos, take, &text[at]);
      pos += take;
      if (take < c.length) {
        // The rest of this chunk starts the next run.
        if (!visit(text_run{text, vexa_color{first.red, first.green, first.blue}, first.attr, first.color_code})) return;
        // Chunks of 4000 and 3000 of one look give a run of 5999; the remaining 1001 start the
        // next run, which goes on joining chunks.
        text.assign(c.length - take, '\0');
        text_.copy(pos, c.length - take, &text[0]);
        pos += c.length - take;
      }
    }
    // The run's text views the local string, so it is valid only during the call, and visit must
    // copy what it keeps.
    if (!visit(text_run{text, vexa_color{first.red, first.green, first.blue}, first.attr, first.color_code})) return;
  }
}

int vexa_textctrl::run_count() const {
  int runs = 0;
  for_each_run([&runs](const text_run&) {
    ++runs;
    return true;
  });
  return runs;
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
  // Only printable bytes count, so before set_font the width is 0.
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
  // The default handlers only log, above log level 1.
  if (log_level > 1) log_printf("vexa_textctrl::handle_url_click() - no handler.\n");
}

void vexa_textctrl::handle_middle_mouse_click() {
  if (log_level > 1) log_printf("vexa_textctrl::handle_middle_mouse_click() - no handler.\n");
}

void vexa_textctrl::notify_scroll_lock_change() {
  if (log_level > 1) log_printf("vexa_textctrl::notify_scroll_lock_change() - state %d, no handler.\n", following_);
}
