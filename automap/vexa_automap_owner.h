// What the automap's window needs from the main window: where its size is
// stored, the wall-bump sound, the command path and the pane's visibility.
#pragma once

class vexa_automap_owner {
 public:
  virtual ~vexa_automap_owner() = default;
  // Zoom changed the cell size: store it as "automap_size" and lay out again.
  virtual void automap_size_changed(int cell_size) = 0;
  virtual void play_wall_bump() = 0;
  // A typed command, echoed as input.
  virtual void send_automap_command(const char* command) = 0;
  virtual void show_automap_pane() = 0;
};
