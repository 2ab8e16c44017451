// Painting the visible rows and the border into the pane's bitmap. Only the
// pixels drawn by the last paint are cleared, unless a full redraw is due.
#include <algorithm>

#include "automap/vexa_bitmap.h"
#include "automap/vexa_font.h"
#include "display/vexa_textctrl.h"

namespace {

// A selected character keeps its own chunk colour over this background; matches instead get black
// text over the match colour.
const vexa_color kSelectionBackground{64, 64, 64};
const vexa_color kMatchText{0, 0, 0};

// A band of the given width just inside the rectangle.
void draw_band(vexa_bitmap& bitmap, int x1, int y1, int x2, int y2, int width, const vexa_color& color) {
  // A band of zero or negative width draws nothing.
  if (width <= 0) return;
  if (width == 1) {
    bitmap.DrawLine(x1, y1, x2, y1, color);
    bitmap.DrawLine(x1, y2, x2, y2, color);
    bitmap.DrawLine(x1, y1, x1, y2, color);
    bitmap.DrawLine(x2, y1, x2, y2, color);
    return;
  }
  // The four strips overlap at the corners; with width 3 on a rectangle from 0 to 99, the top
  // strip covers rows 0 to 2 and the bottom strip rows 97 to 99.
  bitmap.DrawFilledRectangle(x1, y1, x2, y1 + width - 1, color);
  bitmap.DrawFilledRectangle(x1, y2 - width + 1, x2, y2, color);
  bitmap.DrawFilledRectangle(x1, y1, x1 + width - 1, y2, color);
  bitmap.DrawFilledRectangle(x2 - width + 1, y1, x2, y2, color);
}

}  // namespace

void vexa_textctrl::reset_row_widths() {
  // There is one slot per whole visible row plus one for a partly shown row, all zeroed; the next
  // paint clears the whole bitmap because the old widths are gone.
  row_widths_.assign(static_cast<size_t>(visible_rows()) + 1, 0);
  full_redraw_ = 1;
}

int vexa_textctrl::border_inset(int height) const {
  if (!border_enabled_) return 0;
  const vexa_border_style& style = border_style_ ? *border_style_ : default_border_style();
  // The inset never exceeds half the height, so a 10-pixel pane with widths 8 and 4 gets an inset
  // of 5.
  return std::clamp(style.outer_width + style.inner_width, 0, height / 2);
}

int vexa_textctrl::row_y(int row, int height, int inset) const {
  if (top_anchored_) return inset + row * line_height_;
  // When anchored to the bottom, row 0 is the lowest row and rows count upward: with height 100,
  // line height 12 and inset 2, row 0 is at y 85 and row 1 at y 73.
  return height - line_height_ - inset - 1 - row * line_height_;
}

void vexa_textctrl::render(vexa_bitmap& bitmap) {
  layout_if_stale();
  std::lock_guard<std::mutex> lock(mutex_);
  const int width = bitmap.width();
  const int height = bitmap.height();
  const int inset = border_inset(height);
  if (full_redraw_) {
    full_redraw_ = 0;
    bitmap.Clear(current_background_);
    std::fill(row_widths_.begin(), row_widths_.end(), 0);
  } else {
    // Without a full redraw, only the rectangle each row drew last time is cleared, using its
    // recorded width.
    for (size_t row = 0; row < row_widths_.size(); ++row) {
      if (row_widths_[row] == 0) continue;
      const int y = row_y(static_cast<int>(row), height, inset);
      // Glyphs taller than a row reach into the next one: clear all they cover.
      bitmap.DrawFilledRectangle(inset, y, inset + row_widths_[row] - 1, y + clear_height_ - 1, current_background_);
      row_widths_[row] = 0;
    }
  }
  // Top-anchored panes draw forward from display_pos_ downward; bottom-anchored panes draw
  // backward from display_pos_ upward while the row's top stays at or below the inset.
  const int last = last_line();
  int row = 0;
  if (top_anchored_) {
    for (int line = std::max(display_pos_, 0); row_y(row, height, inset) < height - inset && line <= last;
         ++line, ++row) {
      const int drawn = draw_line(bitmap, static_cast<size_t>(line), row_y(row, height, inset), inset);
      if (static_cast<size_t>(row) < row_widths_.size()) row_widths_[static_cast<size_t>(row)] = drawn;
    }
  } else {
    // Whole rows only: a row cut by the top border would show half its text.
    for (int line = display_pos_; row_y(row, height, inset) >= inset && line >= 0; --line, ++row) {
      // display_pos_ may lie past the last line (set_display_pos allows up to last_line plus the
      // visible rows), so such lines keep their row but leave it empty.
      if (line > last) continue;
      const int drawn = draw_line(bitmap, static_cast<size_t>(line), row_y(row, height, inset), inset);
      if (static_cast<size_t>(row) < row_widths_.size()) row_widths_[static_cast<size_t>(row)] = drawn;
    }
  }
  if (border_enabled_) {
    // The border stops short of the scrollbar when it is shown.
    draw_border(bitmap, width - (scrollbar_shown_ ? view_.scrollbar_width() : 0), height);
    border_drawn(bitmap, inset);
  }
}

// Draws one line from x = inset; returns the width drawn.
int vexa_textctrl::draw_line(vexa_bitmap& bitmap, size_t line, int y, int inset) {
  if (!font_) return 0;
  const render_line& r = lines_[line];
  const uint64_t end = line_end(line);
  size_t chunk = r.chunk;
  // A line started after a chunk's final character points at chunk + 1; an empty line never enters
  // the loop below, so that chunk's length is never read.
  uint64_t chunk_end = r.start - r.offset + (r.start < end ? chunk_at(chunk).length : 0);
  const int first_line = selection_start_.line;
  const int last_line = selection_end_.line;
  const int sel_line = static_cast<int>(line);
  // Selection offsets are inclusive at both ends, and lines strictly between the first and last
  // selected lines are selected in full.
  const bool any_selected = has_selection_ && sel_line >= first_line && sel_line <= last_line;
  const int64_t sel_from = sel_line == first_line ? selection_start_.offset : 0;
  const int64_t sel_to = sel_line == last_line ? selection_end_.offset : INT64_MAX;
  const int limit = bitmap.width();
  int x = inset;
  // The first match that ends after the row starts.
  size_t match = 0;
  if (highlights_) {
    // partition_point needs the matches sorted by position; highlight_at then advances match
    // forward as pos grows, so the row is scanned once.
    match = static_cast<size_t>(std::partition_point(highlights_->begin(), highlights_->end(),
                                                     [&](uint64_t m) { return m + highlight_length_ <= r.start; }) -
                                highlights_->begin());
  }
  for (uint64_t pos = r.start; pos < end && x <= limit; ++pos) {
    while (pos >= chunk_end) chunk_end += chunk_at(++chunk).length;
    const source_chunk& c = chunk_at(chunk);
    const vexa_color color{c.red, c.green, c.blue};
    const char ch = text_.at(pos);
    const vexa_bitmap* glyph = font_->glyph(ch);
    if (glyph) {
      const int64_t index = static_cast<int64_t>(pos - r.start);
      const vexa_color* found = highlights_ ? highlight_at(pos, match) : nullptr;
      // Selection takes precedence over a match; blank glyphs are skipped when drawn
      // transparently, since they would change nothing.
      if (any_selected && index >= sel_from && index <= sel_to) {
        bitmap.DrawTextGlyph(glyph, x, y, color, kSelectionBackground);
      } else if (found) {
        bitmap.DrawTextGlyph(glyph, x, y, kMatchText, *found);
      } else if (!glyph_blank_[static_cast<unsigned char>(ch)]) {
        bitmap.DrawTextGlyphTransparent(glyph, x, y, color);
      }
    }
    // The pen advances even for characters that have no glyph.
    x += glyph_width_[static_cast<unsigned char>(ch)];
  }
  // Clipping to the bitmap width keeps the next paint's clearing rectangle inside the bitmap.
  return std::min(x, limit) - inset;
}

void vexa_textctrl::draw_border(vexa_bitmap& bitmap, int width, int height) {
  const vexa_border_style& style = border_style_ ? *border_style_ : default_border_style();
  // A locked pane draws its border in the locked colours, which shows that scrolling is locked.
  const bool locked = scroll_locked_ != 0;
  const int outer = std::max(style.outer_width, 0);
  draw_band(bitmap, 0, 0, width - 1, height - 1, outer, locked ? style.outer_color_locked : style.outer_color);
  draw_band(bitmap, outer, outer, width - 1 - outer, height - 1 - outer, style.inner_width,
            locked ? style.inner_color_locked : style.inner_color);
}
