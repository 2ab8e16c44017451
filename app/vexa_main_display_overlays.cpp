/*
 * Places the floating automap and group display in the main display's top right corner from the
 * reported pane sizes and the settings, returning placements without touching any window.
 */
#include "app/vexa_main_display_overlays.h"

#include "net/vexa_login_state.h"

namespace {

constexpr int kDefaultMargin = 10;
constexpr int kBelowAutomap = 10;

}  // namespace

vexa_main_display_overlays vexa_place_main_display_overlays(const vexa_overlay_input& input) {
  const vexa_mw_layout_settings& s = input.settings;
  // Without an automap the group display is a fifth of the display wide;
  // with one it takes the automap's width and keeps its margin.
  int width = input.display_width / 5;
  int margin = kDefaultMargin;
  int group_y = margin;
  vexa_main_display_overlays out;

  if (input.automap_registered) {
    const vexa_size map = input.panes.automap;
    width = map.w;
    // E.g. width 800 with an automap 120 by 120 and cell size 4: the margin is 8, the automap sits
    // at x 672, y 8, and the group display goes to y 138 when the automap shows.
    margin = 2 * input.panes.automap_cell_size;
    group_y = margin;
    if (input.automap_on_display) {
      vexa_place(out.automap, input.display_width - width - margin, margin, width, map.h);
      if (input.login_state == kLoggedIn) {
        out.automap.visibility = vexa_shown_if(s.automap_display);
        if (s.automap_display) group_y = margin + map.h + kBelowAutomap;
      } else {
        out.automap.visibility = vexa_pane_visibility::hidden;
      }
    }
  }

  if (input.group_registered && input.group_on_display) {
    // The group display is placed even when it is hidden.
    if (s.group_status_display == 0 || !input.panes.group_has_members) {
      out.group_display.visibility = vexa_pane_visibility::hidden;
    }
    vexa_place(out.group_display, input.display_width - width - margin, group_y, width,
               input.panes.group_preferred_height);
  }
  return out;
}
