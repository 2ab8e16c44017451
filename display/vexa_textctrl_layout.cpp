// Breaking the source chunks into render lines at the pane width, and
// dropping the oldest lines beyond the limit.
#include <algorithm>

#include "display/vexa_textctrl.h"

void vexa_textctrl::relayout_locked() {
  has_selection_ = 0;
  display_pos_ = 0;
  lines_.clear();
  laid_out_end_ = chunks_start_;
  last_line_width_ = 0;
  lines_.push_back(render_line{chunks_start_, chunk_base_, 0, 0});
  last_width_ = client_width_;
  layout_stale_ = 0;
  uint64_t start = chunks_start_;
  for (uint64_t i = chunk_base_; i < shown_chunks_; ++i) {
    layout_chunk(i, start);
    start += chunk_at(i).length;
  }
}

// The chunks kept since the last one shown, unless frozen; a stale layout
// takes them in when it is rebuilt.
void vexa_textctrl::lay_out_shown_chunks(const char* text) {
  if (frozen_) return;
  const uint64_t end = chunk_base_ + chunks_.size();
  if (!layout_stale_) {
    for (uint64_t i = shown_chunks_; i < end; ++i) {
      layout_chunk(i, shown_end_, i + 1 == end ? text : nullptr);
      shown_end_ += chunk_at(i).length;
    }
  }
  shown_chunks_ = end;
  shown_end_ = text_.size();
}

void vexa_textctrl::follow_newest() {
  if (!scroll_locked_ && !top_anchored_) display_pos_ = last_line();
}

// A line that starts just past a chunk's last character starts in the next.
void vexa_textctrl::start_line(uint64_t pos, size_t chunk, uint64_t chunk_start) {
  const uint64_t offset = pos - chunk_start;
  if (offset >= chunk_at(chunk).length) lines_.push_back(render_line{pos, chunk + 1, 0, 0});
  else lines_.push_back(render_line{pos, chunk, offset, 0});
  follow_newest();
}

uint64_t vexa_textctrl::line_end(size_t line) const {
  if (line + 1 < lines_.size()) return lines_[line + 1].start - lines_[line].ended;
  return laid_out_end_;
}

void vexa_textctrl::layout_chunk(size_t index, uint64_t start, const char* text) {
  const int length = chunk_at(index).length;
  char copy[6000];
  if (!text) {
    text_.copy(start, static_cast<uint64_t>(length), copy);
    text = copy;
  }
  int64_t piece_width = 0;
  for (int i = 0; i <= length; ++i) {
    const bool newline = i < length && text[i] == '\n';
    if (i < length && !newline) {
      piece_width += glyph_width_[static_cast<unsigned char>(text[i])];
      continue;
    }
    // A piece ends here: at a newline or at the end of the chunk.
    last_line_width_ += piece_width;
    piece_width = 0;
    laid_out_end_ = start + static_cast<uint64_t>(i);
    if (linewrap_ && client_width_ > 0 && last_line_width_ >= client_width_) break_and_advance_line();
    if (newline) {
      lines_.back().ended = 1;
      laid_out_end_ = start + static_cast<uint64_t>(i) + 1;
      last_line_width_ = 0;
      start_line(laid_out_end_, index, start);
    }
  }
}

// Breaks the newest line after the last blank that fits, or at the character
// that overflows when there is none, and repeats on the rest.
void vexa_textctrl::break_and_advance_line() {
  for (;;) {
    const render_line& line = lines_.back();
    const uint64_t start = line.start;
    int64_t sum = 0;
    uint64_t after_space = 0;
    int64_t width_to_space = 0;
    uint64_t overflow = 0;
    bool overflowed = false;
    for (uint64_t pos = start; pos < laid_out_end_; ++pos) {
      const unsigned char c = static_cast<unsigned char>(text_.at(pos));
      if (sum + glyph_width_[c] >= client_width_) {
        overflow = pos;
        overflowed = true;
        break;
      }
      sum += glyph_width_[c];
      if (c == ' ') {
        after_space = pos + 1;
        width_to_space = sum;
      }
    }
    if (!overflowed) return;
    const uint64_t brk = after_space ? after_space : overflow;
    if (brk == start) return;  // the first character alone overflows
    const int64_t upper_width = after_space ? width_to_space : sum;
    size_t chunk = line.chunk;
    uint64_t chunk_start = start - line.offset;
    while (brk >= chunk_start + chunk_at(chunk).length) chunk_start += chunk_at(chunk++).length;
    last_line_width_ -= upper_width;
    lines_.push_back(render_line{brk, chunk, brk - chunk_start, 0});
    follow_newest();
    if (last_line_width_ < client_width_) return;
  }
}

// Drops the chunks of the oldest `count` lines, their rows and the arena
// blocks that held only them; the rows still kept move up by as many.
void vexa_textctrl::drop_oldest_lines(int count) {
  uint64_t dropped_chunks = 0;
  uint64_t pos = chunks_start_;
  int lines = 0;
  while (lines < count && dropped_chunks < shown_chunks_ - chunk_base_) {
    const source_chunk& c = chunks_[dropped_chunks++];
    pos += c.length;
    if (c.length > 0 && text_.at(pos - 1) == '\n') ++lines;
  }
  if (dropped_chunks == 0) return;
  if (!layout_stale_) {
    // A line feed ends a row, so a row starts right after it.
    const auto first_kept = std::lower_bound(lines_.begin(), lines_.end(), pos,
                                             [](const render_line& r, uint64_t p) { return r.start < p; });
    const int rows = static_cast<int>(first_kept - lines_.begin());
    lines_.erase(lines_.begin(), first_kept);
    if (lines_.empty()) lines_.push_back(render_line{pos, chunk_base_ + dropped_chunks, 0, 0});
    display_pos_ = std::max(display_pos_ - rows, 0);
    // A selection keeps what is left of it.
    if (selection_end_.line < rows) has_selection_ = 0;
    for (text_pos* p : {&selection_start_, &anchor_, &cursor_, &selection_end_}) {
      p->line -= rows;
      if (p->line < 0) *p = text_pos{0, 0};
    }
  }
  chunks_.erase(chunks_.begin(), chunks_.begin() + static_cast<std::ptrdiff_t>(dropped_chunks));
  chunk_base_ += dropped_chunks;
  chunks_start_ = pos;
  kept_lines_ -= lines;
  text_.drop_before(pos);
}
