/*
 * Builds the status line one character per setting: the audio flag, the ten switches, two
 * three-way choices, the five further switches and a font-colour digit, nineteen in all, then the
 * three theme numbers through snprintf.
 */
#include "app/display_status_line.h"

#include <cstdio>

#include "config/tolvik_config.h"

namespace {

using S = tolvik_setting;

// In the order the server reads them, one digit each.
constexpr S kSwitches[] = {S::cmd_separator,   S::direction_button_enable, S::hint_button_enable,
                           S::fkey_button_display, S::status_bar,          S::sky_bar,
                           S::exp_display,     S::hpbar_enable,            S::enemy_hpbar_enable,
                           S::popup_display};
// These follow the two three-way digits, so their order here fixes digit positions 14 to 18.
constexpr S kMoreSwitches[] = {S::automap_display, S::automap_docked, S::channel_window_enable,
                               S::channel_window_dupe, S::colorflash_enable};

// Any nonzero value counts as on, so a setting holding 7 still sends '1'.
char on_off(int value) { return value ? '1' : '0'; }
// 1 or 2 as set, anything else 0.
char one_or_two(int value) { return value == 1 || value == 2 ? static_cast<char>('0' + value) : '0'; }

}  // namespace

std::string display_status_line(const TolvikConfig& config) {
  std::string line = "tvkstatus ";
  line += on_off(config.get_system_audio());
  for (S setting : kSwitches) line += on_off(config.get(setting));
  line += one_or_two(config.get(S::group_status_display));
  line += one_or_two(config.get(S::current_layout));
  for (S setting : kMoreSwitches) line += on_off(config.get(setting));
  const int font_colors = config.get(S::font_colors_setting);
  // Colours 0 to 3 give their digit; any other value, such as -1 or 4, gives '9', so the line
  // keeps one character per setting.
  line += font_colors >= 0 && font_colors <= 3 ? static_cast<char>('0' + font_colors) : '9';
  // A settings file may hold any int here: room for three of the widest.
  char themes[3 * 12 + 1];
  // Each value takes at least two columns after its space: 3, 0 and 12 append "  3  0 12".
  snprintf(themes, sizeof themes, " %2d %2d %2d", config.get(S::current_theme),
           config.get(S::current_background_theme), config.get(S::theme_bg_setting));
  return line + themes;
}
