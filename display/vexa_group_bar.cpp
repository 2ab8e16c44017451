/*
 * Draws one bar of the group display into a bitmap. group_bar_fill_length turns value and maximum
 * into a run of pixels. draw_group_bar draws the frame with draw_frame, then chooses which end of
 * the bar that run grows from, by placement and inversion, and draws the fill, its top line and a
 * black mark at the moving edge.
 */
#include "display/vexa_group_bar.h"

#include <algorithm>
#include <cstdint>

#include "automap/vexa_bitmap.h"

namespace {

constexpr vexa_color kOutline{64, 64, 64};
constexpr vexa_color kTrack{128, 128, 128};
constexpr vexa_color kBlack{0, 0, 0};

// The frame lies one pixel outside the bar: at x - 1, right + 1 and bottom + 1.
void draw_frame(vexa_bitmap& bitmap, const vexa_group_bar& bar, int placement) {
  const int right = bar.x + bar.width - 1;
  const int bottom = bar.y + bar.height - 1;
  if (bar.thin) {
    bitmap.DrawLine(bar.x, bar.y + bar.height / 2, right, bar.y + bar.height / 2, kTrack);
    bitmap.DrawLine(bar.x - 1, bar.y, bar.x - 1, bottom, kTrack);
    bitmap.DrawLine(right + 1, bar.y, right + 1, bottom, kTrack);
    return;
  }
  const int side = placement == 2 ? right + 1 : bar.x - 1;
  bitmap.DrawLine(side, bar.y, side, bottom + 1, kOutline);
  bitmap.DrawLine(bar.x - 1, bottom + 1, right + 1, bottom + 1, kOutline);
}

}  // namespace

int group_bar_fill_length(int value, int maximum, int width) {
  // The product is taken in 64 bits so a large value times width cannot overflow, and the divisor
  // is at least 1. Value 30, maximum 120, width 60 gives 15; value 200, maximum 100, width 50
  // gives 100, clamped to 50.
  const int64_t filled = int64_t{value} * width / std::max(maximum, 1);
  return static_cast<int>(std::clamp<int64_t>(filled, 0, std::max(width, 0)));
}

void draw_group_bar(vexa_bitmap& bitmap, const vexa_group_bar& bar, const vexa_bar_colors& colors, int placement,
                    int inverted) {
  // Only a bar with nothing at all is skipped; a zero value with a maximum still gets its frame.
  if (bar.value <= 0 && bar.maximum <= 0) return;
  draw_frame(bitmap, bar, placement);
  const int p = group_bar_fill_length(bar.value, bar.maximum, bar.width);
  // The filled run [first, last] and the end of it that moves with the value.
  int first, last, moving_end;
  // Example with x 4, width 60, p 15: placement 1 fills 4..18 and marks 18; inverted, it fills
  // 19..63 and marks 19.
  if (placement == 2) {
    const int split = bar.x + bar.width - p;
    first = inverted ? bar.x : split;
    last = inverted ? split - 1 : bar.x + bar.width - 1;
    moving_end = inverted ? last : first;
  } else {
    const int split = bar.x + p;
    first = inverted ? split : bar.x;
    last = inverted ? bar.x + bar.width - 1 : split - 1;
    moving_end = inverted ? first : last;
  }
  // An empty run (p 0, or p equal to width when inverted) leaves only the frame.
  if (last < first) return;
  bitmap.DrawFilledRectangle(first, bar.y, last, bar.y + bar.height - 1, colors.fill);
  bitmap.DrawLine(first, bar.y, last, bar.y, colors.top_line);
  bitmap.DrawPixel(moving_end, bar.y, kBlack);
}
