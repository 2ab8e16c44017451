// What the automap needs from the window that shows it and from the rest of
// the client. The window implements it; tests use a recording one.
#pragma once

class vexa_automap_view {
 public:
  virtual ~vexa_automap_view() = default;
  virtual void request_repaint() = 0;  // a repaint later, without erase
  // The cell size changed: the windows take the new pane size, and the size
  // is stored in the character's settings.
  virtual void cell_size_changed(int cell_size) = 0;
  // A move was refused: the wall-bump sound.
  virtual void play_wall_bump() = 0;
  // A click on an arrow: the direction as a typed command ("north", "up" ...).
  virtual void send_command(const char* command) = 0;
  // The server asked for the map to flash: show it if it is hidden.
  virtual void show_pane() = 0;
};
