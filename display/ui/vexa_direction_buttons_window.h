// The direction pad's window: the eleven buttons in one pane, 97 x 130.
#pragma once

#include "display/ui/vexa_button_pane_window.h"
#include "display/vexa_direction_buttons.h"

class vexa_direction_buttons_window : public vexa_button_pane_window {
 public:
  vexa_direction_buttons_window(wxWindow* parent, vexa_button_actions& actions);

  vexa_direction_buttons& buttons() { return buttons_; }

 private:
  vexa_direction_buttons buttons_;
};
