// The "&Preferences" menu: its entries, what a choice changes in the active
// character's settings, and the marks that show those settings.
#pragma once

#include <functional>
#include <vector>

#include "app/vexa_menu_entry.h"

class TolvikConfig;

const std::vector<vexa_menu_entry>& preferences_menu_entries();

// Asks the player for the lines the main display keeps, offering the
// current number: the answer, or -1 when the question was cancelled.
using ask_scrollback_lines = std::function<int(int current)>;

// False for an id that is not this menu's.
bool preferences_menu_choice(TolvikConfig& config, int id, const ask_scrollback_lines& ask);

// Every check and radio mark the settings give, in this menu and others, as
// the settings stand.
void preferences_menu_marks(const TolvikConfig& config, const std::function<void(int id, int checked)>& mark);
