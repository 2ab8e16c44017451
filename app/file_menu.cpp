#include "app/file_menu.h"

namespace {

using E = vexa_menu_entry;

constexpr int kConnect = 1;
constexpr int kSaveLogfile = 3;
constexpr int kClearScrollback = 6;

}  // namespace

const std::vector<vexa_menu_entry>& file_menu_entries() {
  static const std::vector<vexa_menu_entry> entries = {
      {E::normal, kConnect, "&Connect"},
      {E::separator, 0, ""},
      {E::normal, kSaveLogfile, "&Save Logfile"},
      {E::separator, 0, ""},
      {E::normal, kClearScrollback, "C&lear Scrollback"},
  };
  return entries;
}

bool file_menu_choice(file_menu_target& target, int id) {
  switch (id) {
    case kConnect:
      if (target.connected()) {
        target.begin_notice();
        target.main_display_write("\nYou are already connected to the server.\n");
      } else {
        target.run_menu_command("connect");
      }
      target.main_display_refresh();
      return true;
    case kSaveLogfile:
      target.save_logfile();
      return true;
    case kClearScrollback:
      target.clear_scrollback();
      target.show_message("Scrollback cleared.");
      return true;
    default:
      return false;
  }
}
