// The "&File" menu: connecting, saving the main display as a log file and
// clearing the scrollback. (Disconnect and Save and Quit come with their
// confirmation dialogs.)
#pragma once

#include <vector>

#include "app/vexa_menu_entry.h"

class file_menu_target {
 public:
  virtual ~file_menu_target() = default;
  virtual bool connected() = 0;
  // The message block of the main display.
  virtual void show_message(const char* text) = 0;
  // Shows the newest line, resets the colours and writes a line end.
  virtual void begin_notice() = 0;
  virtual void main_display_write(const char* text) = 0;
  virtual void main_display_refresh() = 0;
  // A line as if chosen from a menu: not echoed.
  virtual void run_menu_command(const char* text) = 0;
  // The toolkit's chooser, then the export of the main display.
  virtual void save_logfile() = 0;
  // The main display's history and every channel tab.
  virtual void clear_scrollback() = 0;
};

const std::vector<vexa_menu_entry>& file_menu_entries();

// False for an id that is not this menu's.
bool file_menu_choice(file_menu_target& target, int id);
