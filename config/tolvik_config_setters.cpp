// The setters of TolvikConfig and what each change shows.
#include "config/tolvik_config.h"
#include "config/tolvik_config_effects.h"
#include "config/tolvik_theme_menu.h"

namespace {

// Every call of this helper below is for an on/off setting, whose table entry carries its menu id.
void check(tolvik_config_effects& fx, tolvik_setting setting, int value) {
  fx.set_check(tolvik_setting_info_of(setting).check_id, value);
}

}  // namespace

void TolvikConfig::set(tolvik_setting setting, int value) {
  // Only settings flagged skip_unchanged return early on an equal value. The rest apply their
  // effects again: for example, set(automap_display, 1) while it is already 1 still redocks.
  if (tolvik_setting_info_of(setting).skip_unchanged && get(setting) == value) return;
  active_config->set(setting, value);
  apply_effects(setting, value);
}

// The status display shows while any of its three bars is enabled, and only while logged in. The
// flags and the layout update are sent either way.
void TolvikConfig::apply_status_display() {
  tolvik_config_effects& fx = effects();
  const int enemy = get(tolvik_setting::enemy_hpbar_enable);
  const int exp = get(tolvik_setting::exp_display);
  const int hp = get(tolvik_setting::hpbar_enable);
  fx.set_status_display_flags(enemy, exp, hp);
  if (fx.logged_in()) fx.show_status_display(enemy || exp || hp);
  fx.set_layout_dirty();
}

void TolvikConfig::apply_effects(tolvik_setting setting, int value) {
  tolvik_config_effects& fx = effects();
  switch (setting) {
    // The map follows its two switches at once, whoever changed them: a key,
    // a menu or the server.
    case tolvik_setting::automap_docked:
    case tolvik_setting::automap_display:
      check(fx, setting, value);
      fx.redock();
      fx.set_status_dirty();
      break;
    case tolvik_setting::channel_window_dupe:
      fx.set_status_dirty();
      break;
    case tolvik_setting::automap_size:
      break;  // the automap reads it itself
    case tolvik_setting::current_background_theme:
      check_background_theme_entry(fx, value);
      // The background is built from two settings, so a change to either one rereads the other.
      fx.apply_background_theme(value, get(tolvik_setting::theme_bg_setting));
      fx.set_status_dirty();
      break;
    case tolvik_setting::theme_bg_setting:
      check_background_style_entry(fx, value);
      fx.apply_background_theme(get(tolvik_setting::current_background_theme), value);
      fx.set_status_dirty();
      break;
    case tolvik_setting::current_theme:
      check_button_theme_entry(fx, value);
      fx.apply_button_theme(value);
      fx.set_status_dirty();
      break;
    case tolvik_setting::button_tooltips:
      check(fx, setting, value);
      fx.set_tooltips(value);
      break;
    case tolvik_setting::channel_window_height:
    case tolvik_setting::input_height:
      fx.set_layout_dirty();
      break;
    case tolvik_setting::scrollback_lines:
      fx.set_scrollback_lines(value);
      break;
    case tolvik_setting::channel_window_enable:
      fx.show_channel_window(value);
      fx.set_layout_dirty();
      break;
    case tolvik_setting::colorflash_enable:
    case tolvik_setting::cmd_separator:
      check(fx, setting, value);
      fx.set_status_dirty();
      break;
    case tolvik_setting::cmd_pushthrough:
      check(fx, setting, value);
      // Like apply_active_config, push-through stays 0 while not logged in.
      fx.set_input_pushthrough(fx.logged_in() ? value : 0);
      break;
    case tolvik_setting::compact_mode:
      check(fx, setting, value);
      fx.set_main_font_compact(value);
      break;
    case tolvik_setting::direction_button_enable:
    case tolvik_setting::fkey_button_display:
    case tolvik_setting::hint_button_enable:
    case tolvik_setting::popup_display:
      check(fx, setting, value);
      fx.set_layout_dirty();
      break;
    case tolvik_setting::enemy_hpbar_enable:
    case tolvik_setting::exp_display:
    case tolvik_setting::hpbar_enable:
      check(fx, setting, value);
      apply_status_display();
      break;
    case tolvik_setting::font_colors_setting:
      fx.select_palette(tolvik_palette_for(value));
      fx.set_status_dirty();
      break;
    case tolvik_setting::group_status_display:
      // Value 1 selects the vertical entry (21) and 2 the horizontal entry (20). Any other value
      // only marks the layout dirty.
      if (value == 0) {
        fx.set_check(kMenuGroupOff, 1);
        fx.hide_group_display();
      } else if (value == 1) {
        fx.set_check(kMenuGroupVertical, 1);
      } else if (value == 2) {
        fx.set_check(kMenuGroupHorizontal, 1);
      }
      fx.set_layout_dirty();
      break;
    case tolvik_setting::group_status_inverted_bars:
    case tolvik_setting::local_echo:
    case tolvik_setting::locking_scrollback_enable:
    case tolvik_setting::speech_echo:
    case tolvik_setting::speech_cut:
    case tolvik_setting::log_every_session:  // the next login reads it
      check(fx, setting, value);
      break;
    case tolvik_setting::speech_enable:
      check(fx, setting, value);
      fx.set_speech(value);
      break;
    case tolvik_setting::speech_rate:
      fx.set_speech_rate(value);
      break;
    case tolvik_setting::keypad_walking:
      check(fx, setting, value);
      fx.set_input_keypad_walking(value);
      break;
    case tolvik_setting::current_layout:
      // Values 0, 1 and 2 check menu ids 7, 8 and 9; redock runs for any value.
      if (value >= 0 && value <= 2) fx.set_check(kMenuLayoutEmbedded + value, 1);
      fx.redock();
      fx.set_status_dirty();
      break;
    case tolvik_setting::mw_scrollbar_enable:
      check(fx, setting, value);
      fx.set_main_scrollbar(value);
      fx.set_layout_dirty();
      break;
    case tolvik_setting::sky_bar:
      check(fx, setting, value);
      if (fx.logged_in()) fx.show_sky_display(value);
      fx.set_layout_dirty();
      break;
    case tolvik_setting::status_bar:
      check(fx, setting, value);
      if (fx.logged_in()) fx.show_status_bar(value);
      fx.set_layout_dirty();
      break;
    case tolvik_setting::url_hotlinking:
      check(fx, setting, value);
      fx.set_url_detection(value);
      break;
  }
}

// Passing false keeps the current fonts; only the compact spacing is applied again.
void TolvikConfig::reset_to_defaults() {
  active_config->load_defaults();
  apply_active_config(false);
}
