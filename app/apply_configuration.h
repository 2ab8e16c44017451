// The main window's part of applying the active settings: every menu mark,
// the automap (size, docking, its frame, its menu entries), the group
// display, the main display's scroll bar and line limit, the channel
// window, the gauges and the status bar. The same for a start, a switch of character and a reset to
// the defaults, so that each shows the settings as the others do.
#pragma once

class TolvikConfig;
class tolvik_config_effects;

void apply_configuration(const TolvikConfig& config, tolvik_config_effects& effects);
