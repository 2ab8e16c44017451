// What the reading keys say: the character's vitals, the enemy's health,
// the area and the lag, as sentences, from what the panes show.
#pragma once

#include <string>

// hp below 0: the game has sent none yet.
std::string vitals_readout(int hp, int hp_max, int mana, int mana_max, int move, int move_max);
// percent below 0 or no name: no fight.
std::string enemy_readout(const char* name, int percent);
std::string area_readout(const std::string& area);
// 0: nothing measured yet.
std::string lag_readout(int ms);
