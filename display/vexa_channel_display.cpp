/*
 * Paints black over the border rows under this display's tab, 2 pixels inside its left edge and 3
 * inside its right.
 */
#include "display/vexa_channel_display.h"

#include "automap/vexa_bitmap.h"
#include "display/vexa_channel_button.h"

void vexa_channel_display::border_drawn(vexa_bitmap& bitmap, int inset) {
  if (!button_ || inset <= 0) return;
  const int left = button_->x() + 2;
  const int right = button_->x() + button_->width() - 1 - 3;
  if (left > right) return;
  bitmap.DrawFilledRectangle(left, 0, right, inset - 1, vexa_color{0, 0, 0});
}
