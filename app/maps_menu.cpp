/*
 * Lists the Maps menu entries and turns a chosen id into calls on maps_menu_target, with the
 * docked state kept in TolvikConfig.
 */
#include "app/maps_menu.h"

#include "config/tolvik_config.h"

namespace {

using E = vexa_menu_entry;

}  // namespace

const std::vector<vexa_menu_entry>& maps_menu_entries() {
  static const std::vector<vexa_menu_entry> entries = {
      {E::normal, 84, "&Online Maps"},  // a web page
      {E::separator, 0, ""},
      {E::check, kMenuAutomap, "&Automap"},
      {E::check, kMenuDockedMap, "Docked Map"},
      {E::separator, 0, ""},
      {E::normal, 72, "Big Map"},
      {E::normal, 73, "Medium Map"},
      {E::normal, 74, "Small Map"},
      {E::separator, 0, ""},
      {E::normal, 75, "Increase Map Size"},
      {E::normal, 76, "Decrease Map Size"},
  };
  return entries;
}

bool maps_menu_choice(maps_menu_target& target, TolvikConfig& config, int id) {
  switch (id) {
    case kMenuAutomap:
      // The new state is the opposite of the stored automap_display: 0 becomes 1, and any nonzero
      // value becomes 0.
      target.show_automap(config.get(tolvik_setting::automap_display) ? 0 : 1);
      break;
    case kMenuDockedMap:
      // Docking a hidden map shows it first.
      if (!target.automap_shown()) target.show_automap(1);
      // The flag is flipped in the settings before redock, which reads it.
      config.set(tolvik_setting::automap_docked, config.get(tolvik_setting::automap_docked) ? 0 : 1);
      target.redock();
      break;
    // The three fixed sizes set cell sizes 13, 9 and 7, largest first, in the order of the
    // entries' labels.
    case 72:
      target.set_automap_cell_size(13);
      break;
    case 73:
      target.set_automap_cell_size(9);
      break;
    case 74:
      target.set_automap_cell_size(7);
      break;
    case 75:
      target.step_automap_size(1);
      break;
    case 76:
      target.step_automap_size(-1);
      break;
    default:
      return false;
  }
  return true;
}
