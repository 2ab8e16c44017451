// The popup bar: one pane with a square toggle button per popup. It owns
// the popup manager for the life of the main window and makes the popups'
// floating windows, over the main window.
#pragma once

#include "display/ui/vexa_button_pane_window.h"
#include "display/vexa_popup_frame.h"
#include "display/vexa_popup_manager.h"

class tolvik_ansi_window_owner;
class vexa_popup_geometry_store;
class vexa_popup_menu_view;

class vexa_popup_bar_window : public vexa_button_pane_window, public vexa_popup_frame_factory {
 public:
  // Every reference outlives the window.
  vexa_popup_bar_window(wxWindow* parent, vexa_button_actions& actions, tolvik_ansi_window_owner& display_owner,
                        vexa_popup_geometry_store& geometry, vexa_popup_menu_view& menu_view);

  vexa_popup_manager& manager() { return manager_; }

  // Once per tick: the popups' displays catch up like the main display.
  void flush_views(int max_wait_ms);

  // vexa_popup_frame_factory
  vexa_popup_frame_ptr create_popup_frame(const char* title, vexa_popup_button& controller) override;

 private:
  tolvik_ansi_window_owner& display_owner_;
  vexa_popup_manager manager_;
};
