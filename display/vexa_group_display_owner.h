// What the group display's window needs from the main window: the settings
// it draws with, and a new layout when the pane wants another height.
#pragma once

#include "display/vexa_group_display_settings.h"

class vexa_group_display_owner {
 public:
  virtual ~vexa_group_display_owner() = default;
  virtual vexa_group_display_settings group_display_settings() = 0;
  // The pane has taken its new height; the layout places it and its
  // neighbours again.
  virtual void group_display_wants_layout() = 0;
};
