// The character settings the main window's layout reads, copied out of the
// configuration so that the arithmetic needs nothing but plain values.
#pragma once

class TolvikConfig;

struct vexa_mw_layout_settings {
  int current_layout = 0;
  int automap_docked = 0;
  int automap_display = 0;
  int direction_button_enable = 0;
  int hint_button_enable = 0;
  int fkey_button_display = 0;
  int popup_display = 0;
  int status_bar = 0;
  int input_height = 0;
  int hpbar_enable = 0;
  int exp_display = 0;
  int enemy_hpbar_enable = 0;
  int channel_window_enable = 0;
  int channel_window_height = 0;  // percent of the room above the input rows
  int group_status_display = 0;
};

vexa_mw_layout_settings vexa_mw_layout_settings_from(const TolvikConfig& config);
