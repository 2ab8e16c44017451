// What the status bar needs from the main window: the main display's scroll
// lock (shown as an icon that unlocks it when clicked), the "sky_bar"
// setting, and showing or hiding the bar. The main window implements it.
#pragma once

class vexa_status_bar_owner {
 public:
  virtual ~vexa_status_bar_owner() = default;
  virtual int main_display_locked() const = 0;
  virtual void unlock_main_display() = 0;
  virtual int sky_bar_enable() const = 0;
  virtual void show_status_bar(int shown) = 0;
};
