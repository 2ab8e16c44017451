/*
 * Hosts the popup manager in a button pane and serves as its frame factory. Each popup's floating
 * window is parented to the top-level window, and every popup display is flushed once per tick.
 */
#include "display/ui/vexa_popup_bar_window.h"

#include <wx/toplevel.h>

#include "display/ui/vexa_popup_window.h"

vexa_popup_bar_window::vexa_popup_bar_window(wxWindow* parent, vexa_button_actions& actions,
                                             tolvik_ansi_window_owner& display_owner,
                                             vexa_popup_geometry_store& geometry, vexa_popup_menu_view& menu_view)
    : vexa_button_pane_window(parent, "popup buttons", wxSize(1, 1)),
      display_owner_(display_owner),
      manager_(*this, actions, *this, geometry, menu_view) {
  set_group(manager_);
}

vexa_popup_frame_ptr vexa_popup_bar_window::create_popup_frame(const char* title, vexa_popup_button& controller) {
  return vexa_popup_frame_ptr(new vexa_popup_window(wxGetTopLevelParent(this), title, controller, display_owner_));
}

// Every popup window was made here, so each is a vexa_popup_window.
void vexa_popup_bar_window::flush_views(int max_wait_ms) {
  // Both the bar's buttons and the menu-only ones are flushed, and buttons that have no window yet
  // are skipped.
  for (const auto* list : {&manager_.bar_buttons(), &manager_.menu_only_buttons()}) {
    for (const auto& button : *list) {
      if (vexa_popup_frame* window = button->window()) static_cast<vexa_popup_window*>(window)->flush_view(max_wait_ms);
    }
  }
}
