/*
 * Pushes every setting of a TolvikConfig into the main window through the effects object. Menu
 * check marks go first, then the automap, the scrollback, the group and channel windows and the
 * gauges. The two dirty flags come last, so one redraw and one relayout take up all of it.
 */
#include "app/apply_configuration.h"

#include "app/preferences_menu.h"
#include "app/themes_menu.h"
#include "config/tolvik_config.h"
#include "config/tolvik_config_effects.h"

void apply_configuration(const TolvikConfig& config, tolvik_config_effects& fx) {
  const auto mark = [&fx](int id, int checked) { fx.set_check(id, checked); };
  preferences_menu_marks(config, mark);
  themes_menu_marks(config, mark);
  fx.set_automap_cell_size(config.get(tolvik_setting::automap_size));
  fx.redock();
  fx.set_main_scrollbar(config.get(tolvik_setting::mw_scrollbar_enable));
  fx.set_scrollback_lines(config.get(tolvik_setting::scrollback_lines));
  // Only a zero setting acts here, by hiding the group display; a nonzero one leaves it as it is.
  if (config.get(tolvik_setting::group_status_display) == 0) fx.hide_group_display();
  fx.show_channel_window(config.get(tolvik_setting::channel_window_enable));
  const int enemy = config.get(tolvik_setting::enemy_hpbar_enable);
  const int exp = config.get(tolvik_setting::exp_display);
  const int hp = config.get(tolvik_setting::hpbar_enable);
  // The three gauge flags are set whether or not a character is logged in; only the showing below
  // waits for the login.
  fx.set_status_display_flags(enemy, exp, hp);
  // Before the login the character's panes stay hidden; logging in shows them.
  if (fx.logged_in()) {
    // The status display shows when any one of the three gauges is on.
    fx.show_status_display(enemy || exp || hp);
    fx.show_status_bar(config.get(tolvik_setting::status_bar));
    fx.show_sky_display(config.get(tolvik_setting::sky_bar));
  }
  fx.set_status_dirty();
  fx.set_layout_dirty();
}
