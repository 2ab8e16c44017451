// The hint column's window: up to twelve buttons in one pane the height of
// the space under the direction pad.
#pragma once

#include "display/ui/vexa_button_pane_window.h"
#include "display/vexa_hint_buttons.h"

class vexa_hint_buttons_window : public vexa_button_pane_window {
 public:
  vexa_hint_buttons_window(wxWindow* parent, vexa_button_actions& actions);

  vexa_hint_buttons& buttons() { return buttons_; }

  // The column is laid out only while shown.
  bool Show(bool show = true) override;

 private:
  vexa_hint_buttons buttons_;
};
