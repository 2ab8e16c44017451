/*
 * Lists the File menu's entries and maps a chosen id to an action on the target. Connect,
 * Disconnect, Save and Quit and the close box go through the logoff dialog functions; the other
 * entries call file_menu_target directly. The id constants are shared by the entry table and the
 * switch, so an id changed in only one of them unlinks the entry from its action.
 */
#include "app/file_menu.h"

namespace {

using E = vexa_menu_entry;

constexpr int kConnect = 1;
constexpr int kDisconnect = 2;
constexpr int kSaveLogfile = 3;
constexpr int kSaveAndQuit = 4;
constexpr int kVerifyProgramExit = 5;
constexpr int kClearScrollback = 6;
constexpr int kFind = 119;
constexpr int kStartSessionLog = 120;
constexpr int kStopSessionLog = 121;

}  // namespace

const std::vector<vexa_menu_entry>& file_menu_entries() {
  // A function-local static is built once, on first call, so the returned reference stays valid
  // for the rest of the program.
  static const std::vector<vexa_menu_entry> entries = {
      {E::normal, kConnect, "&Connect"},
      {E::normal, kDisconnect, "&Disconnect"},
      {E::separator, 0, ""},
      {E::normal, kSaveLogfile, "&Save Logfile"},
      {E::normal, kStartSessionLog, "Start Session Lo&g..."},
      {E::normal, kStopSessionLog, "S&top Session Log"},
      {E::separator, 0, ""},
      {E::normal, kFind, "&Find...\tCtrl+F"},
      {E::normal, kClearScrollback, "C&lear Scrollback"},
      {E::separator, 0, ""},
      {E::normal, kSaveAndQuit, "Save and &Quit"},
  };
  return entries;
}

bool file_menu_choice(file_menu_target& target, int id) {
  switch (id) {
    case kConnect:
      // Connecting while already connected writes a notice instead of running "connect", unechoed;
      // either way the display is refreshed.
      if (target.connected()) {
        target.begin_notice();
        target.main_display_write("\nYou are already connected to the server.\n");
      } else {
        target.run_player_command("connect", 0);
      }
      target.main_display_refresh();
      return true;
    case kDisconnect:
      verify_disconnect(target);
      return true;
    case kSaveAndQuit:
      save_and_quit(target);
      return true;
    // This id has no entry in the table above; only a direct call with 5 reaches it.
    case kVerifyProgramExit:
      verify_program_exit(target);
      return true;
    case kSaveLogfile:
      target.save_logfile();
      return true;
    case kStartSessionLog:
      target.start_session_log();
      return true;
    case kStopSessionLog:
      target.stop_session_log();
      return true;
    case kFind:
      target.open_find();
      return true;
    case kClearScrollback:
      target.clear_scrollback();
      target.show_message("Scrollback cleared.");
      return true;
    // Any other id, such as 77, returns false without touching the target.
    default:
      return false;
  }
}
