// What the channel window needs from the window that shows it: the text
// displays of the channels (made and owned by the host, one pane each) and
// the strip of tabs above them, which the channel window draws itself. The
// wx pane implements it; tests use a recording one.
#pragma once

#include "display/vexa_button_view.h"

class vexa_channel_display;

class vexa_channel_window_host : public vexa_button_view {
 public:
  // A new display, hidden; name names its pane, tooltip is the pane's.
  // Null when none could be made.
  virtual vexa_channel_display* create_display(const char* name, const char* tooltip) = 0;
  virtual void destroy_display(vexa_channel_display& display) = 0;
  virtual void place_display(vexa_channel_display& display, int x, int y, int w, int h) = 0;
  virtual void show_display(vexa_channel_display& display, bool shown) = 0;
  // The display received text: paint it now, if it is on screen.
  virtual void update_display(vexa_channel_display& display) = 0;
  // The tab strip, in the parent's coordinates; the tabs are placed inside it.
  virtual void place_tab_strip(int x, int y, int w, int h) = 0;
  virtual void show_tab_strip(bool shown) = 0;
};
