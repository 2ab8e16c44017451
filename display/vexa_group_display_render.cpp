/*
 * Paints the group display model into a bitmap. render_group_display clears it to black and, for
 * each member that has a row, draws any separator before member_painter paints the name and bars.
 * member_painter chooses stacked or thin bars from group_status_display, compact bars by member
 * kind, and passes the placement and bit 0 of the inversion setting to draw_group_bar. The rounded
 * frame is drawn last, over the rows.
 */
#include "display/vexa_group_display_render.h"

#include <algorithm>

#include "automap/vexa_bitmap.h"
#include "display/vexa_group_bar.h"
#include "display/vexa_group_display.h"

namespace {

constexpr vexa_bar_colors kHealth{{160, 0, 0}, {255, 64, 128}};
constexpr vexa_bar_colors kMana{{0, 64, 160}, {64, 128, 255}};
constexpr vexa_bar_colors kMovement{{192, 192, 0}, {255, 255, 128}};
constexpr vexa_color kWhite{255, 255, 255};
constexpr int kBarsLeft = 4;

struct member_row {
  const vexa_group_member& member;
  int top;
  int height;
  int pane_width;
};

class member_painter {
 public:
  member_painter(vexa_bitmap& bitmap, const vexa_group_display& display, const vexa_group_display_settings& settings)
      : bitmap_(bitmap), display_(display), settings_(settings), stacked_(settings.group_status_display == 1) {}

  void paint(const member_row& row) const {
    // The row spans x = 1 to the pane width - 2.
    const int row_width = row.pane_width - 2;
    // For a pane 150 wide the row is 148: stacked bars get (1036 - 21) / 16 - 3 = 60, and thin
    // bars get 145 / 3 - 3 = 45. Never less than 1.
    const int bar_width = std::max(stacked_ ? (row_width * 7 - 21) / 16 - 3 : (row_width - 3) / 3 - 3, 1);
    draw_name(row, bar_width);
    if (row.member.kind != vexa_group_member::full) {
      draw_compact_bars(row, bar_width);
    } else if (stacked_) {
      draw_stacked_bars(row, bar_width);
    } else {
      draw_thin_bars(row, bar_width);
    }
  }

 private:
  void draw_name(const member_row& row, int bar_width) const {
    const vexa_font* font = display_.font();
    if (!font) return;
    const char* name = row.member.name.c_str();
    int width = 0, height = 0;
    vexa_bitmap::GetTextExtent(*font, name, width, height);
    const int right_aligned = row.pane_width - 3 - width;
    const bool compact = row.member.kind != vexa_group_member::full;
    int x, y;
    if (stacked_ || compact) {
      // The bars end at 3 + bar_width with their frame one pixel further right, so the name starts
      // two pixels past that frame.
      x = bar_width + 6;
      // In placement 2 a compact name moves right to end 3 pixels from the pane edge, though never
      // over the bars.
      if (compact && display_.placement() == 2) x = std::max(x, right_aligned);
      y = row.top + (row.height - display_.text_height()) / 2;
    } else {
      x = display_.placement() == 2 ? right_aligned : 3;
      y = row.top;
    }
    bitmap_.DrawTextTransparent(*font, name, x, y, kWhite);
  }

  // Health above movement.
  void draw_compact_bars(const member_row& row, int bar_width) const {
    // A row of 14 gives bars 5 high: health at top + 1 and movement at top + 7.
    const int h = row.height < 5 ? 1 : (row.height - 3) / 2;
    const vexa_group_member& m = row.member;
    bar({m.hp, m.hp_max, kBarsLeft, row.top + 1, bar_width, h, false}, kHealth);
    bar({m.move, m.move_max, kBarsLeft, row.top + 2 + h, bar_width, h, false}, kMovement);
  }

  void draw_stacked_bars(const member_row& row, int bar_width) const {
    // A row of 26 gives bars 7 high at top + 2, + 10 and + 18; the last ends at top + 24, with its
    // bottom outline on the row's last pixel.
    const int h = row.height < 7 ? 1 : (row.height - 4) / 3;
    const vexa_group_member& m = row.member;
    const int y = row.top + 2;
    bar({m.hp, m.hp_max, kBarsLeft, y, bar_width, h, false}, kHealth);
    bar({m.mana, m.mana_max, kBarsLeft, y + h + 1, bar_width, h, false}, kMana);
    bar({m.move, m.move_max, kBarsLeft, y + 2 * (h + 1), bar_width, h, false}, kMovement);
  }

  // Side by side under the name.
  void draw_thin_bars(const member_row& row, int bar_width) const {
    const int h = row.height <= 3 ? 1 : row.height / 4;
    // This reads as 3 * (height / 4) / 2: a row of 26 gives h 6 and y = top + 26 - 9 = top + 17.
    const int y = row.top + row.height - 3 * (row.height / 4) / 2;
    const vexa_group_member& m = row.member;
    bar({m.hp, m.hp_max, kBarsLeft, y, bar_width, h, true}, kHealth);
    // Thin bars 45 wide start at 4, 52 and 100, which leaves room for each bar's grey ends between
    // them.
    bar({m.mana, m.mana_max, bar_width + 7, y, bar_width, h, true}, kMana);
    bar({m.move, m.move_max, 2 * bar_width + 10, y, bar_width, h, true}, kMovement);
  }

  void bar(const vexa_group_bar& shape, const vexa_bar_colors& colors) const {
    // Only bit 0 of the setting selects inversion.
    draw_group_bar(bitmap_, shape, colors, display_.placement(), settings_.group_status_inverted_bars & 1);
  }

  vexa_bitmap& bitmap_;
  const vexa_group_display& display_;
  const vexa_group_display_settings& settings_;
  const bool stacked_;
};

}  // namespace

void render_group_display(vexa_bitmap& bitmap, const vexa_group_display& display,
                          const vexa_group_display_settings& settings) {
  bitmap.Clear(vexa_color{0, 0, 0});
  const int width = bitmap.width();
  const member_painter painter(bitmap, display, settings);
  const auto& members = display.members();
  const auto& rows = display.rows();
  // Both sizes bound the loop, so a member without a row is not drawn.
  for (size_t i = 0; i < members.size() && i < rows.size(); ++i) {
    const vexa_group_row& row = rows[i];
    if (row.separator_y >= 0) bitmap.DrawLine(2, row.separator_y, width - 3, row.separator_y, settings.accent);
    painter.paint({members[i], row.top, row.height, width});
  }
  bitmap.DrawRoundedFrame(settings.accent);
}
