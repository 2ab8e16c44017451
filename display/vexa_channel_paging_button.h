// A button that moves channels between the two pages of the channel window:
// the window's page button, and the small box at the right end of each tab.
// The window hit-tests and handles its clicks; the button only shows a look.
#pragma once

#include "display/vexa_button.h"
#include "display/vexa_channel_look.h"

class vexa_channel_paging_button : public vexa_button {
 public:
  // A toggle, so that the selected look stays when the pointer leaves.
  vexa_channel_paging_button() { set_toggle(true); }

  void set_look(vexa_channel_look look) { apply_channel_look(*this, look); }
};
