// The "&File" menu: connecting and disconnecting, saving the main display as
// a log file, starting and stopping the session log, finding text in and
// clearing the scrollback, and quitting (the last two ways of
// leaving ask first while a character is in the game).
#pragma once

#include <vector>

#include "app/logoff_dialogs.h"
#include "app/vexa_menu_entry.h"

class file_menu_target : public logoff_dialog_target {
 public:
  // The message block of the main display.
  virtual void show_message(const char* text) = 0;
  // The toolkit's chooser, then the export of the main display.
  virtual void save_logfile() = 0;
  // The toolkit's chooser in the logs folder, then the session log starts.
  virtual void start_session_log() = 0;
  virtual void stop_session_log() = 0;
  // The main display's history and every channel tab.
  virtual void clear_scrollback() = 0;
  // The find bar over the scrollback.
  virtual void open_find() = 0;
};

const std::vector<vexa_menu_entry>& file_menu_entries();

// Also id 5, the close box's question, which has no entry. False for an id
// that is not this menu's.
bool file_menu_choice(file_menu_target& target, int id);
