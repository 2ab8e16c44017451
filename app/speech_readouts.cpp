/*
 * Turns the game's numbers into short sentences for the reading keys. Each readout gives a fixed
 * "No ..." sentence when its input marks nothing known.
 */
#include "app/speech_readouts.h"

namespace {

// Formats one gauge, e.g. ("Health", 50, 120) gives "Health 50 of 120".
std::string of(const char* what, int value, int most) {
  return std::string(what) + " " + std::to_string(value) + " of " + std::to_string(most);
}

}  // namespace

std::string vitals_readout(int hp, int hp_max, int mana, int mana_max, int move, int move_max) {
  // Only hp is checked; mana and movement are spoken as given.
  if (hp < 0) return "No vitals yet.";
  return of("Health", hp, hp_max) + ", " + of("mana", mana, mana_max) + ", " + of("movement", move, move_max) + ".";
}

std::string enemy_readout(const char* name, int percent) {
  // An empty name counts as no enemy, just like a null name or a negative percent.
  if (percent < 0 || !name || !*name) return "No enemy.";
  return std::string("Enemy ") + name + ", " + std::to_string(percent) + " percent.";
}

std::string area_readout(const std::string& area) {
  return area.empty() ? "No area known." : "Area: " + area + ".";
}

std::string lag_readout(int ms) {
  return ms <= 0 ? "No lag measured yet." : "Lag " + std::to_string(ms) + " milliseconds.";
}
