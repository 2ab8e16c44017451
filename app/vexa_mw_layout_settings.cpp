/*
 * Copies the fifteen layout settings out of the configuration into a plain struct, each field
 * taken from the setting of the same name. The struct is a snapshot by value, so the layout
 * arithmetic reads fixed numbers, and a later change to the configuration shows only after a new
 * call.
 */
#include "app/vexa_mw_layout_settings.h"

#include "config/tolvik_config.h"

vexa_mw_layout_settings vexa_mw_layout_settings_from(const TolvikConfig& config) {
  using S = tolvik_setting;
  vexa_mw_layout_settings s;
  s.current_layout = config.get(S::current_layout);
  s.automap_docked = config.get(S::automap_docked);
  s.automap_display = config.get(S::automap_display);
  s.direction_button_enable = config.get(S::direction_button_enable);
  s.hint_button_enable = config.get(S::hint_button_enable);
  s.fkey_button_display = config.get(S::fkey_button_display);
  s.popup_display = config.get(S::popup_display);
  s.status_bar = config.get(S::status_bar);
  s.input_height = config.get(S::input_height);
  s.hpbar_enable = config.get(S::hpbar_enable);
  s.exp_display = config.get(S::exp_display);
  s.enemy_hpbar_enable = config.get(S::enemy_hpbar_enable);
  s.channel_window_enable = config.get(S::channel_window_enable);
  s.channel_window_height = config.get(S::channel_window_height);
  s.group_status_display = config.get(S::group_status_display);
  return s;
}
