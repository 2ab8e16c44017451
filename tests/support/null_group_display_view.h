// A window for the group display that wants nothing. Header only: only the
// programs that link the display library use it.
#pragma once

#include "display/vexa_group_display_view.h"

class null_group_display_view : public vexa_group_display_view {
 public:
  void request_repaint() override {}
  void preferred_height_changed() override {}
};
