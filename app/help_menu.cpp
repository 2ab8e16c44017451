/*
 * Lists the Help menu and dispatches its ids: the keyboard and About entries go straight to the
 * target. The two command entries ask the game for help only when connected and logged in;
 * otherwise they write the help notice.
 */
#include "app/help_menu.h"

#include "app/info_screens.h"
#include "app/process_command.h"

namespace {

using E = vexa_menu_entry;

constexpr int kKeyboardShortcuts = 77;
constexpr int kBasicCommands = 78;
constexpr int kMoreCommands = 79;
constexpr int kAbout = 94;

}  // namespace

const std::vector<vexa_menu_entry>& help_menu_entries() {
  static const std::vector<vexa_menu_entry> entries = {
      {E::normal, kKeyboardShortcuts, "&Keyboard Shortcuts"},
      {E::normal, kBasicCommands, "&Basic Commands"},
      {E::normal, kMoreCommands, "&More Commands"},
      {E::separator, 0, ""},
      {E::normal, kAbout, "&About"},
  };
  return entries;
}

bool help_menu_choice(process_command_target& target, int logged_in, int id) {
  switch (id) {
    case kKeyboardShortcuts:
      target.show_keyboard_help();
      return true;
    case kBasicCommands:
    case kMoreCommands:
      if (target.connected() && logged_in) {
        // Basic Commands sends "help", More Commands "help me".
        target.send_command(id == kBasicCommands ? "help" : "help me");
      } else {
        write_help_notice(target);
      }
      return true;
    case kAbout:
      target.show_version();
      return true;
    default:
      return false;
  }
}
