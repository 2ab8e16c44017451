/*
 * Holds the group list and where each member is drawn. update parses the tag line by line with
 * parse_update_line into parsed_. set_members swaps that into members_ only when it differs, and
 * lay_out_rows then places the rows. height_for_members gives the pane's wanted height, and the
 * view hears of a repaint or a new height. set_font derives the row heights and lays the rows out
 * again.
 */
#include "display/vexa_group_display.h"

#include <algorithm>
#include <cstring>

#include "automap/vexa_bitmap.h"
#include "core/vexa_log.h"

namespace {

// The start of the line after the one text starts, or null at the last line
// or before an empty one.
const char* next_member_line(const char* text) {
  const char* line_feed = std::strchr(text, '\n');
  // An empty line ends the list just as the end of the text does.
  if (!line_feed || line_feed[1] == '\0' || line_feed[1] == '\n') return nullptr;
  return line_feed + 1;
}

}  // namespace

vexa_group_display::vexa_group_display(vexa_group_display_view& view) : view_(view) {}

int vexa_group_display::update(const char* text) {
  parsed_.clear();
  vexa_group_member member;
  const char* line = text;
  // Parsing stops at the first line that fails; if that is the first line, parsed_ stays empty.
  while (line && parse_update_line(line, member)) {
    // The check comes before the push, so at most kMaxMembers are kept and the next line is logged
    // and dropped.
    if (static_cast<int>(parsed_.size()) == kMaxMembers) {
      if (log_level > 1) {
        log_printf("Warning in vexa_group_display::update(), more than %d members, the rest left out.\n",
                   kMaxMembers);
      }
      break;
    }
    parsed_.push_back(member);
    line = next_member_line(line);
  }
  if (parsed_.empty()) {
    // clear leaves preferred_height_ as it was, so a hidden pane reports no height change.
    clear();
    return 0;
  }
  const int old_height = preferred_height_;
  set_members(parsed_);
  preferred_height_ = height_for_members();
  if (preferred_height_ == old_height) return 0;
  view_.preferred_height_changed();
  return 1;
}

void vexa_group_display::clear() {
  parsed_.clear();
  set_members(parsed_);
}

void vexa_group_display::set_members(std::vector<vexa_group_member>& members) {
  if (members == members_) return;
  // After the swap, members holds the old list; update clears parsed_ before it uses it again. An
  // equal list changes nothing and requests no repaint.
  members_.swap(members);
  lay_out_rows();
  view_.request_repaint();
}

void vexa_group_display::set_font(const vexa_font& font) {
  font_ = &font;
  int width = 0;
  vexa_bitmap::GetTextExtent(font, "Abcdefg", width, text_height_);
  // A text height of 16 gives tall rows of 26 and short rows of 14; a height of 3 gives 1 and 1.
  const int tall = std::max(2 * text_height_ - 6, 1);
  const int short_row = std::max(text_height_ - 2, 1);
  // The repaint comes before the check because the font itself changed even when the row heights
  // did not.
  view_.request_repaint();
  if (tall == tall_row_ && short_row == short_row_) return;
  tall_row_ = tall;
  short_row_ = short_row;
  lay_out_rows();
  const int old_height = preferred_height_;
  preferred_height_ = height_for_members();
  if (preferred_height_ != old_height) view_.preferred_height_changed();
}

void vexa_group_display::set_placement(int placement) {
  if (placement != 1 && placement != 2) return;
  if (placement == placement_) return;
  placement_ = placement;
  view_.request_repaint();
}

// Rows start at y = 1, one pixel apart; the second section starts 3 pixels
// lower, under a separator when something came before it.
void vexa_group_display::lay_out_rows() {
  rows_.clear();
  int y = 1;
  bool second_section = false;
  for (const vexa_group_member& member : members_) {
    int separator_y = -1;
    // The first compact_second member opens the second section, and every member after it stays in
    // that section. With one 26-pixel row at y 1, y is 28, so the separator goes at 29 and the row
    // at 31.
    if (member.kind == vexa_group_member::compact_second && !second_section) {
      second_section = true;
      if (!rows_.empty()) separator_y = y + 1;
      y += 3;
    }
    const int height = member.kind == vexa_group_member::full ? tall_row_ : short_row_;
    rows_.push_back({y, height, separator_y});
    y += height + 1;
  }
}

int vexa_group_display::height_for_members() const {
  int full = 0;
  int compact = 0;
  for (const vexa_group_member& member : members_) ++(member.kind == vexa_group_member::full ? full : compact);
  // Two full rows of 26 and one compact row of 14 give 54 + 15 + 7 = 76; without the compact row
  // the height is 54 + 7 - 6 = 55.
  const int height = full * (tall_row_ + 1) + compact * (short_row_ + 1) + 7;
  return compact == 0 ? height - 6 : height;
}

int vexa_group_display::member_at(int y) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Rows are half-open, so the one-pixel gaps between them give -1.
    if (y >= rows_[i].top && y < rows_[i].top + rows_[i].height) return static_cast<int>(i);
  }
  return -1;
}

std::string vexa_group_display::tooltip_at(int y) const {
  const int index = member_at(y);
  if (index < 0) return std::string();
  return "Status for group member '" + members_[static_cast<size_t>(index)].name + "'.";
}

int vexa_group_display_top_after_resize(int top, int old_height, int new_height, int current_layout) {
  if (current_layout != 2) return top;
  // Top 100 growing from 60 to 80 becomes 80, which keeps the bottom edge at 160.
  return top + old_height - new_height;
}
