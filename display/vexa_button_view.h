// What a button needs from the pane that shows it: a repaint, later. The pane
// window implements it and repaints at most once per tick; tests record it.
#pragma once

class vexa_button_view {
 public:
  virtual ~vexa_button_view() = default;
  virtual void request_repaint() = 0;
};
