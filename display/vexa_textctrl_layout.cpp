// Breaking the source chunks into render lines at the pane width.
#include "display/vexa_textctrl.h"

void vexa_textctrl::relayout_locked() {
  has_selection_ = 0;
  display_pos_ = 0;
  const size_t previous_lines = lines_.size();
  lines_.clear();
  lines_.reserve(previous_lines);
  laid_out_end_ = 0;
  last_line_width_ = 0;
  lines_.push_back(render_line{0, 0, 0, 0});
  last_width_ = client_width_;
  layout_stale_ = 0;
  uint64_t start = 0;
  for (size_t i = 0; i < chunks_.size(); ++i) {
    layout_chunk(i, start);
    start += chunks_[i].length;
  }
}

void vexa_textctrl::follow_newest() {
  if (!scroll_locked_ && !top_anchored_) display_pos_ = last_line();
}

// A line that starts just past a chunk's last character starts in the next.
void vexa_textctrl::start_line(uint64_t pos, size_t chunk, uint64_t chunk_start) {
  const uint64_t offset = pos - chunk_start;
  if (offset >= chunks_[chunk].length) lines_.push_back(render_line{pos, chunk + 1, 0, 0});
  else lines_.push_back(render_line{pos, chunk, offset, 0});
  follow_newest();
}

uint64_t vexa_textctrl::line_end(size_t line) const {
  if (line + 1 < lines_.size()) return lines_[line + 1].start - lines_[line].ended;
  return laid_out_end_;
}

void vexa_textctrl::layout_chunk(size_t index, uint64_t start) {
  const int length = chunks_[index].length;
  char text[6000];
  text_.copy(start, static_cast<uint64_t>(length), text);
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
    while (brk >= chunk_start + chunks_[chunk].length) chunk_start += chunks_[chunk++].length;
    last_line_width_ -= upper_width;
    lines_.push_back(render_line{brk, chunk, brk - chunk_start, 0});
    follow_newest();
    if (last_line_width_ < client_width_) return;
  }
}
