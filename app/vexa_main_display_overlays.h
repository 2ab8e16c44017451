// In the embedded layout the automap and the group display float over the
// main display's top right corner; the main display places them each time
// it is resized.
#pragma once

#include "app/vexa_mw_layout_settings.h"
#include "app/vexa_pane_placement.h"

struct vexa_overlay_input {
  int display_width = 0;  // the main display's client width
  // Registered as overlays, and whether the main display is still their
  // parent (docking may have moved them away since).
  int automap_registered = 0;
  int automap_on_display = 0;
  int group_registered = 0;
  int group_on_display = 0;
  vexa_mw_layout_settings settings;
  int login_state = 0;
  vexa_pane_reports panes;
};

struct vexa_main_display_overlays {
  vexa_pane_placement automap;
  vexa_pane_placement group_display;
};

vexa_main_display_overlays vexa_place_main_display_overlays(const vexa_overlay_input& input);
