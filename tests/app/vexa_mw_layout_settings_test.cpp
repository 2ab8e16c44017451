/*
 * Checks that vexa_mw_layout_settings_from copies each of fifteen tolvik_setting values into the
 * vexa_mw_layout_settings field of the same name, by giving every setting a different number and
 * reading the fields back in the same order.
 */
#include "app/vexa_mw_layout_settings.h"

#include <gtest/gtest.h>

#include "config/tolvik_config.h"
#include "config/vexa_client_system_config.h"

namespace {

using S = tolvik_setting;

// Each setting gets a value of its own, so a field filled from the wrong
// setting shows.
TEST(MainWindowLayoutSettings, EachFieldComesFromItsOwnSetting) {
  vexa_client_system_config system;
  // The config is built over a default system config, and every setting the test reads is then set
  // explicitly.
  TolvikConfig config(system);
  const S order[] = {S::current_layout,       S::automap_docked,        S::automap_display,
                     S::direction_button_enable, S::hint_button_enable, S::fkey_button_display,
                     S::popup_display,        S::status_bar,            S::input_height,
                     S::hpbar_enable,         S::exp_display,           S::enemy_hpbar_enable,
                     S::channel_window_enable, S::channel_window_height, S::group_status_display};
  // Settings get 101 to 115 in list order, so any two fields read from swapped settings fail at
  // both of their indices.
  int value = 101;
  for (S setting : order) config.set(setting, value++);

  const vexa_mw_layout_settings s = vexa_mw_layout_settings_from(config);
  // Fields are listed in the same order as the settings above, so index i must hold 101 + i.
  const int fields[] = {s.current_layout,       s.automap_docked,        s.automap_display,
                        s.direction_button_enable, s.hint_button_enable, s.fkey_button_display,
                        s.popup_display,        s.status_bar,            s.input_height,
                        s.hpbar_enable,         s.exp_display,           s.enemy_hpbar_enable,
                        s.channel_window_enable, s.channel_window_height, s.group_status_display};
  for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) EXPECT_EQ(fields[i], 101 + i) << "field " << i;
}

}  // namespace
