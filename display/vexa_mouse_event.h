// A mouse event as the window hands it to a pane, free of the toolkit.
#pragma once

struct vexa_mouse_event {
  enum kind_t { left_down, left_up, left_dclick, middle_down, middle_dclick, right_down, right_up, motion, wheel, other } kind;
  int x, y;
  bool left_held, middle_held, right_held;  // buttons down during the event
  int wheel_rotation, wheel_delta;          // wheel only
};
