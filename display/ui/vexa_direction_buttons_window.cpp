/*
 * Builds the direction pad pane at its preferred size and attaches its buttons as the pane's
 * group.
 */
#include "display/ui/vexa_direction_buttons_window.h"

vexa_direction_buttons_window::vexa_direction_buttons_window(wxWindow* parent, vexa_button_actions& actions)
    : vexa_button_pane_window(parent, "directionButtons",
                              wxSize(vexa_direction_buttons::kPreferredWidth, vexa_direction_buttons::kPreferredHeight)),
      buttons_(*this, actions) {
  set_group(buttons_);
}
