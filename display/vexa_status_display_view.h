// What a status pane needs from the window that shows it. The window
// implements it; tests use a recording one.
#pragma once

class vexa_status_display_view {
 public:
  virtual ~vexa_status_display_view() = default;
  // A repaint later, without erase. The pane asks at most once between two
  // renders, however many values changed in between.
  virtual void request_repaint() = 0;
};
