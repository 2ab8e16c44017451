/*
 * Clamps popup sizes and positions. Column and row counts fall back to their defaults or are
 * capped. A client size comes either from the saved pixels or from cells times the glyph size. A
 * shown window's coordinate is reset to the home point when it lies too near the display's edge.
 */
#include "display/vexa_popup_geometry.h"

#include <algorithm>

#include "core/vexa_log.h"

namespace {

int clamp_count(int value, int fallback, int most) { return value < 1 ? fallback : std::min(value, most); }

// When most is below least, least wins. For example, a display 10 pixels high with least 24 gives
// 24.
int clamp_pixels(int value, int least, int most) { return std::max(least, std::min(value, std::max(most, least))); }

}  // namespace

int clamp_popup_columns(int columns) { return clamp_count(columns, kPopupDefaultColumns, kPopupMaxColumns); }

int clamp_popup_rows(int rows) { return clamp_count(rows, kPopupDefaultRows, kPopupMaxRows); }

vexa_popup_size popup_client_size(const popup_geometry& record, int glyph_width, int line_height,
                                  vexa_popup_size display) {
  int width = record.width;
  int height = record.height;
  if (width <= 0) {
    // In 64 bits: 500 columns of a huge glyph must not wrap around.
    const long long cells_width = static_cast<long long>(clamp_popup_columns(record.columns)) * glyph_width;
    const long long cells_height =
        static_cast<long long>(clamp_popup_rows(record.rows)) * line_height + line_height / 2;
    width = static_cast<int>(std::min<long long>(cells_width, display.width));
    height = static_cast<int>(std::min<long long>(cells_height, display.height));
  }
  return {clamp_pixels(width, 1, display.width), clamp_pixels(height, kPopupMinClientHeight, display.height)};
}

void keep_popup_on_display(int* x, int* y, int width, vexa_popup_size display) {
  if (log_level > 1) log_printf("vexa_popup_button::toggle_state(), position %d, %d.\n", *x, *y);
  // x stays valid from 1 - width/2 up to display.width - width/2 - 1, so at least about half the
  // window is on screen. For example, width 400 on a 1920-wide display allows -199 to 1719.
  if (*x < 1 - width / 2 || *x >= display.width - width / 2) {
    if (log_level > 1) {
      log_printf("Warning in vexa_popup_button::toggle_state(), X value %d too near display edge %d, resetting.\n",
                 *x, display.width);
    }
    *x = kPopupHomeX;
  }
  // y must be at least 20 pixels above the bottom of the display.
  if (*y < 0 || *y >= display.height - 20) {
    if (log_level > 1) {
      log_printf("Warning in vexa_popup_button::toggle_state(), Y value %d too near display edge %d, resetting.\n",
                 *y, display.height);
    }
    *y = kPopupHomeY;
  }
}
