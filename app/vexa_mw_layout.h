// Where the main window puts its panes for a client size and the settings:
// a button column on the right, the automap and group display on the left
// (layouts 1 and 2), and the main column stacked from the bottom up (button
// row, status bar, input line, gauges), with the channel window on top and
// the main display filling the rest.
#pragma once

#include "app/vexa_mw_layout_settings.h"
#include "app/vexa_pane_placement.h"

// The row of function-key and popup buttons at the bottom.
constexpr int kButtonRowHeight = 46;

struct vexa_mw_layout_input {
  vexa_size client;       // as the toolkit reports it; a minimised window gives 0
  vexa_size last_client;  // the last client size with both dimensions non-zero
  vexa_mw_layout_settings settings;
  int login_state = 0;
  vexa_pane_reports panes;
};

struct vexa_mw_layout {
  vexa_pane_placement direction_buttons;
  vexa_pane_placement hint_buttons;
  // The undocked automap frame: rect is the client size it gets.
  vexa_pane_placement automap_frame;
  vexa_pane_placement automap;
  vexa_pane_placement group_display;
  vexa_pane_placement fkey_buttons;
  vexa_pane_placement popup_buttons;
  vexa_pane_placement status_bar;
  vexa_pane_placement input_window;
  vexa_pane_placement status_display;
  vexa_pane_placement channel_window;
  // refresh here means bringing its visible lines up to date.
  vexa_pane_placement main_display;
};

vexa_mw_layout vexa_mw_compute_layout(const vexa_mw_layout_input& input);
