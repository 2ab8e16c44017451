/*
 * Builds the hint column's button pane, one button wide, and tells the buttons whether their pane
 * is shown so the layout follows visibility.
 */
#include "display/ui/vexa_hint_buttons_window.h"

vexa_hint_buttons_window::vexa_hint_buttons_window(wxWindow* parent, vexa_button_actions& actions)
    : vexa_button_pane_window(parent, "hintButtons", wxSize(vexa_hint_buttons::kButtonWidth, 1)),
      buttons_(*this, actions) {
  set_group(buttons_);
}

bool vexa_hint_buttons_window::Show(bool show) {
  const bool changed = vexa_button_pane_window::Show(show);
  buttons_.set_pane_shown(show);
  return changed;
}
