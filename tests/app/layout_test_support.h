// Layout results as text, one pane a line, so that a table of cases reads
// like the screen and a failure shows every pane that moved; and the panes
// the tests lay out around.
#pragma once

#include <ostream>
#include <string>

#include "app/vexa_main_display_overlays.h"
#include "app/vexa_mw_layout.h"

// "<name> <shown|hidden|-> [x,y wxh] [refresh]\n"; "-" leaves the
// visibility as it was, the rect is there only when the pane is placed.
std::string describe(const char* name, const vexa_pane_placement& pane);
std::string describe(const vexa_mw_layout& layout);
std::string describe(const vexa_main_display_overlays& overlays);

// So that a failed rect comparison prints the rect.
void PrintTo(const vexa_rect& rect, std::ostream* out);

// A 180 x 160 automap of 9 pixel cells and a group display of members that
// wants 100 pixels.
vexa_pane_reports sample_pane_reports();
