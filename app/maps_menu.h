// The "&Maps" menu: the automap switched on and off, docked or in its own
// frame, and its size. The size entries answer only while the map shows.
#pragma once

#include <vector>

#include "app/vexa_menu_entry.h"

class TolvikConfig;

// What the menu changes in the main window.
class maps_menu_target {
 public:
  virtual ~maps_menu_target() = default;
  virtual int automap_shown() = 0;
  // Switches automap_display with its check mark and the map's visibility.
  virtual void show_automap(int shown) = 0;
  virtual void set_automap_cell_size(int cell_size) = 0;
  // One zoom step: +1 larger, -1 smaller.
  virtual void step_automap_size(int step) = 0;
  // The map into the main window or its own frame, as automap_docked says.
  virtual void redock() = 0;
};

constexpr int kMenuAutomap = 70;
constexpr int kMenuDockedMap = 71;
constexpr int kMenuFirstMapSize = 72;  // 72-76 need the map shown
constexpr int kMenuLastMapSize = 76;

const std::vector<vexa_menu_entry>& maps_menu_entries();

// False for an id that is not this menu's.
bool maps_menu_choice(maps_menu_target& target, TolvikConfig& config, int id);
