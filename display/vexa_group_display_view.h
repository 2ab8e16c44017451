// What the group display needs from the window that shows it: a repaint,
// and a new size when the list or the font changed its wanted height.
#pragma once

class vexa_group_display_view {
 public:
  virtual ~vexa_group_display_view() = default;
  virtual void request_repaint() = 0;  // a repaint later, without erase
  virtual void preferred_height_changed() = 0;
};
