// The line that tells the server which panes the player has switched on:
// "tvkstatus " and nineteen digits, then the three theme numbers. The tick
// sends it through process_command whenever the settings changed.
#pragma once

#include <string>

class TolvikConfig;

std::string display_status_line(const TolvikConfig& config);
