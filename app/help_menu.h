// The "&Help" menu: the keyboard help, the game's own help pages and the
// version screen.
#pragma once

#include <vector>

#include "app/vexa_menu_entry.h"

class process_command_target;

const std::vector<vexa_menu_entry>& help_menu_entries();

// False for an id that is not this menu's.
bool help_menu_choice(process_command_target& target, int logged_in, int id);
