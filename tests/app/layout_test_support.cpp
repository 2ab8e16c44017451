/*
 * Turns layout results into text for the tests. Each pane placement becomes one line with the
 * pane's name, its visibility and, when placed, its rect and a refresh mark. The layout and
 * overlay describers join those lines in a fixed pane order. A gtest PrintTo overload prints rects
 * in the same "x,y wxh" form, and sample_pane_reports builds the pane sizes that the layout cases
 * start from.
 */
#include "tests/app/layout_test_support.h"

namespace {

// Gives "x,y wxh": a rect at 802,18 of 180 by 160 becomes "802,18 180x160", and std::to_string
// keeps a minus sign, as in "-7,10 1x1".
std::string rect_text(const vexa_rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

}  // namespace

void PrintTo(const vexa_rect& rect, std::ostream* out) { *out << rect_text(rect); }

// The switch has no default, so a visibility outside the three listed values adds nothing after
// the name.
std::string describe(const char* name, const vexa_pane_placement& pane) {
  std::string text = name;
  switch (pane.visibility) {
    case vexa_pane_visibility::unchanged:
      text += " -";
      break;
    case vexa_pane_visibility::shown:
      text += " shown";
      break;
    case vexa_pane_visibility::hidden:
      text += " hidden";
      break;
  }
  // An unplaced pane's line ends right after its visibility mark, as in "automap -".
  if (pane.placed) text += " " + rect_text(pane.rect);
  if (pane.refresh) text += " refresh";
  return text + "\n";
}

// The expected strings in the tests list panes in exactly this sequence, ending with main_display.
std::string describe(const vexa_mw_layout& layout) {
  return describe("direction_buttons", layout.direction_buttons) + describe("hint_buttons", layout.hint_buttons) +
         describe("automap_frame", layout.automap_frame) + describe("automap", layout.automap) +
         describe("group_display", layout.group_display) + describe("fkey_buttons", layout.fkey_buttons) +
         describe("popup_buttons", layout.popup_buttons) + describe("status_bar", layout.status_bar) +
         describe("input_window", layout.input_window) + describe("status_display", layout.status_display) +
         describe("channel_window", layout.channel_window) + describe("main_display", layout.main_display);
}

std::string describe(const vexa_main_display_overlays& overlays) {
  return describe("automap", overlays.automap) + describe("group_display", overlays.group_display);
}

vexa_pane_reports sample_pane_reports() {
  vexa_pane_reports panes;
  panes.automap = {180, 160};
  panes.automap_cell_size = 9;
  panes.group_preferred_height = 100;
  panes.group_has_members = 1;
  return panes;
}
