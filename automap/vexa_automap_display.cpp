/*
 * The pane's model, free of the toolkit. It keeps the area name and combat flag, owns the map
 * renderer and a blink timer, and asks the view for a repaint whenever something it shows changes.
 * render paints the title row from those values, then the border and the rule above the map,
 * coloured by the blink phase.
 */
#include "automap/vexa_automap_display.h"

#include <algorithm>

#include "automap/vexa_font.h"

namespace {

constexpr vexa_color kBlack{0, 0, 0};
constexpr vexa_color kWhite{255, 255, 255};
constexpr vexa_color kCombat{255, 128, 128};

}  // namespace

vexa_automap_display::vexa_automap_display(vexa_automap_view& view, int cell_size)
    : view_(view), map_(view, cell_size) {}

vexa_automap_display::~vexa_automap_display() = default;

void vexa_automap_display::set_area_name(const char* name) {
  // An unchanged name returns before the repaint request, so repeated updates cost nothing.
  const std::string text = name ? name : "(null)";
  if (text == area_name_) return;
  area_name_ = text;
  view_.request_repaint();
}

void vexa_automap_display::set_combat(bool combat) {
  if (combat == combat_) return;
  combat_ = combat;
  view_.request_repaint();
}

void vexa_automap_display::flash() {
  view_.show_pane();
  // The pane is shown before the blink starts, so the first phase is visible.
  blink_.start();
}

// A static trampoline: the blink timer holds a plain function pointer and the display as its
// context.
void vexa_automap_display::blink_changed(void* self) {
  static_cast<vexa_automap_display*>(self)->view_.request_repaint();
}

void vexa_automap_display::clear() {
  combat_ = false;
  area_name_.clear();
  map_.clear();
  view_.request_repaint();
}

void vexa_automap_display::render(vexa_bitmap& bitmap, const vexa_font& font, const vexa_color& accent) const {
  render_title(bitmap, font);

  const int w = bitmap.width();
  const int h = bitmap.height();
  const vexa_frame_blink::phase flash = blink_.current();
  // The white and black phases override the accent; any other phase uses the theme's accent.
  const vexa_color border = flash == vexa_frame_blink::white   ? kWhite
                            : flash == vexa_frame_blink::black ? kBlack
                                                               : accent;
  bitmap.DrawLine(0, 0, w - 1, 0, border);
  bitmap.DrawLine(0, h - 1, w - 1, h - 1, border);
  bitmap.DrawLine(0, 0, 0, h - 1, border);
  bitmap.DrawLine(w - 1, 0, w - 1, h - 1, border);
  // The rule at y = 21 separates the title row from the map window, which starts at y = 22.
  bitmap.DrawLine(0, kMapY - 1, w - 1, kMapY - 1, border);
  // The four corner pixels are blacked out.
  for (int x : {0, w - 1}) {
    for (int y : {0, h - 1}) bitmap.DrawPixel(x, y, kBlack);
  }
}

void vexa_automap_display::render_title(vexa_bitmap& bitmap, const vexa_font& font) const {
  const int w = bitmap.width();
  bitmap.DrawFilledRectangle(1, 1, w - 2, 20, kBlack);
  int combat_w = 0, combat_h = 0;
  vexa_bitmap::GetTextExtent(font, "Combat!", combat_w, combat_h);
  // Both centred titles use the width of "Combat!", never less than x = 5. Example: w = 252 and a
  // width of 50 give 126 - 25 = 101.
  const int centred_x = std::max(5, w / 2 - combat_w / 2);
  auto write = [&](const char* text, int x, const vexa_color& color) {
    int tw = 0, th = 0;
    vexa_bitmap::GetTextExtent(font, text, tw, th);
    bitmap.DrawTextTransparent(font, text, x, (20 - th) / 2 + 1, color);
  };
  // The logged-out check comes first, so "  Map  " shows even while combat_ is set.
  if (!map_.logged_in()) {
    write("  Map  ", centred_x, kWhite);
  } else if (combat_) {
    write("Combat!", centred_x, kCombat);
  } else {
    write(area_name_.c_str(), 4, kWhite);
  }
}
