// Painting the pane: the map bitmap at its slide offset, the player's
// diamond and, under the pointer, the direction arrows; or the zoom effect's
// squares while it runs.
#include "automap/vexa_automap_layers.h"
#include "automap/vexa_automap_renderer.h"
#include "automap/vexa_automap_terrain.h"
#include "automap/vexa_font.h"

namespace {

void draw_square_outline(vexa_bitmap& b, int left, int top, int right, int bottom, const vexa_color& color) {
  b.DrawLine(left, top, right, top, color);
  b.DrawLine(right, top, right, bottom, color);
  b.DrawLine(right, bottom, left, bottom, color);
  b.DrawLine(left, bottom, left, top, color);
}

// Vertices lie at radius pixels along each axis from (cx, cy).
void draw_diamond(vexa_bitmap& b, int cx, int cy, int radius, const vexa_color& color) {
  b.DrawLine(cx - radius, cy, cx, cy - radius, color);
  b.DrawLine(cx, cy - radius, cx + radius, cy, color);
  b.DrawLine(cx + radius, cy, cx, cy + radius, color);
  b.DrawLine(cx, cy + radius, cx - radius, cy, color);
}

struct arrow_colors {
  vexa_color outline, fill, label;
};

// Hovered and open gives a bright green fill, hovered and closed a dull red one, open alone a dark
// green one; anything else is all grey.
arrow_colors colors_for(bool hovered, bool available) {
  constexpr vexa_color grey{96, 96, 96};
  if (hovered && available) return {kAutomapWhite, {64, 160, 64}, kAutomapWhite};
  if (hovered) return {{128, 128, 128}, {64, 32, 32}, kAutomapWhite};
  if (available) return {kAutomapWhite, {32, 64, 32}, kAutomapWhite};
  return {grey, {32, 32, 32}, grey};
}

}  // namespace

void vexa_automap_renderer::render(vexa_bitmap& bitmap, const vexa_font& font) const {
  const int P = pane_size();
  // Logged out shows an empty pane. While the zoom counter is positive, the zoom effect replaces
  // the map entirely.
  if (!logged_in_) {
    bitmap.Clear(kAutomapBlack);
    return;
  }
  if (zoom_counter_ > 0) {
    paint_zoom_effect(bitmap);
    return;
  }
  // Centres the 23-cell map bitmap in the pane. Example: P = 250 and s = 10 give 125 - 115 - 1 =
  // 9.
  const int origin = P / 2 - 23 * cell_size_ / 2 - 1;
  // The bitmap moves opposite to the slide offsets.
  bitmap.DrawBitmapIgnoreAlpha(&map_, origin - slide_x_, origin - slide_y_);
  paint_marker(bitmap);
  if (hover_) paint_arrows(bitmap, font);
}

void vexa_automap_renderer::paint_zoom_effect(vexa_bitmap& bitmap) const {
  bitmap.Clear(kAutomapBlack);
  const int c = pane_size() / 2;
  // The squares' half-side is the cell size times the counter; s = 10 and a counter of 3 reach 30
  // pixels. Three outlines, each one pixel further in, make a frame three pixels thick.
  const int reach = cell_size_ * zoom_counter_;
  for (int n = 0; n < 3; ++n)
    draw_square_outline(bitmap, c + n - reach, c + n - reach, c + reach - n, c + reach - n, kAutomapWhite);
}

void vexa_automap_renderer::paint_marker(vexa_bitmap& bitmap) const {
  const int c = pane_size() / 2;
  const int h = cell_size_ / 2;
  vexa_color color = kAutomapWhite;
  if (grid_.present(vexa_automap_grid::kCentre, vexa_automap_grid::kCentre)) {
    // Whatever the ground, the marker stands out from it.
    const vexa_color base = automap_base_color(grid_, vexa_automap_grid::kCentre, vexa_automap_grid::kCentre);
    // Each channel below 176 becomes 255, and any other becomes 0. Example: a base of (200, 100,
    // 50) gives (0, 255, 255).
    auto contrast = [](int channel) { return channel < 176 ? 255 : 0; };
    color = vexa_color{contrast(base.red), contrast(base.green), contrast(base.blue)};
  }
  // Radii h and h - 1 give a two-pixel-thick outline.
  draw_diamond(bitmap, c, c, h, color);
  draw_diamond(bitmap, c, c, h - 1, color);
}

void vexa_automap_renderer::paint_arrows(vexa_bitmap& bitmap, const vexa_font& font) const {
  vexa_automap_arrow arrows[kAutomapArrows];
  automap_arrow_layout(pane_size(), arrows);
  int letter_w = 0, letter_h = 0, pair_w = 0, pair_h = 0;
  vexa_bitmap::GetTextExtent(font, "W", letter_w, letter_h);
  vexa_bitmap::GetTextExtent(font, "NW", pair_w, pair_h);
  for (const vexa_automap_arrow& arrow : arrows) {
    const arrow_colors colors =
        colors_for(arrow.sector == sector_, (exits_ & automap_sector_exit_bit(arrow.sector)) != 0);
    draw_automap_arrow(bitmap, arrow, colors.outline, colors.fill);
    // The text is measured once per paint: two-letter labels use the width of "NW", single letters
    // that of "W".
    const bool pair = arrow.label[1] != '\0';
    const int w = pair ? pair_w : letter_w;
    const int h = pair ? pair_h : letter_h;
    bitmap.DrawTextTransparent(font, arrow.label, arrow.x - w / 2, arrow.y - h / 2, colors.label);
  }
}
