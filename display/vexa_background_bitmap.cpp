/*
 * Keeps the main window's off-screen background bitmap current: redraw compares the requested
 * size, style and theme with those it last drew, reallocates only when the bitmap is too small and
 * repaints through render_background_pattern only after growth or a changed style or theme.
 */
#include "display/vexa_background_bitmap.h"

#include <algorithm>

#include "core/vexa_log.h"

namespace {

// Beyond any screen; keeps the step arithmetic inside int.
constexpr int kLargestSide = 1 << 20;

}  // namespace

int vexa_background_bitmap::redraw(int width, int height, int style, int theme, const vexa_background_colors& colors) {
  width = std::clamp(width, 0, kLargestSide);
  height = std::clamp(height, 0, kLargestSide);
  const bool same_key = bitmap_ && style == style_ && theme == theme_;
  if (same_key && bitmap_->width() == width && bitmap_->height() == height) {
    if (log_level >= 2) log_printf("vexa_mw::redraw_background() - no change.\n");
    return 0;
  }
  const bool large_enough = bitmap_ && bitmap_->width() >= width && bitmap_->height() >= height;
  // A bitmap at least as large as the request, with the same style and theme, is kept as it is.
  if (same_key && large_enough) return 0;
  if (!large_enough) {
    const int old_width = bitmap_ ? bitmap_->width() : 0;
    const int old_height = bitmap_ ? bitmap_->height() : 0;
    // Grows each side to the next whole step above the larger of the request and the old side:
    // 1000 gives 3 * 256 + 256 = 1024, and exactly 1024 gives 1280, so the new side is always
    // larger than both.
    const int new_width = std::max(width, old_width) / kStep * kStep + kStep;
    const int new_height = std::max(height, old_height) / kStep * kStep + kStep;
    bitmap_ = std::make_unique<vexa_bitmap>(new_width, new_height);
  }
  render_background_pattern(*bitmap_, style, colors);
  style_ = style;
  theme_ = theme;
  return 1;
}
