/*
 * Describes each setting in one table indexed by tolvik_setting: key, default, check menu id,
 * range and replacements, and whether an unchanged value is skipped. Around the table sit lookups
 * by enum and by key, clamped stepping, load-time sanitizing, the order in which settings are
 * saved, and the palette mapping for font_colors_setting.
 */
#include "config/tolvik_setting.h"

#include <climits>
#include <cstring>

namespace {

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

// A plain on/off setting: on load only bit 0 is kept.
constexpr tolvik_setting_info on_off(const char* key, int default_value, int check_id, bool skip_unchanged) {
  // The range spans all of int and the replacements are 0. sanitize handles on/off settings before
  // looking at them, keeping bit 0, so 2 becomes 0 and 3 becomes 1.
  return {key, default_value, true, kMin, kMax, 0, 0, check_id, skip_unchanged};
}

constexpr tolvik_setting_info ranged(const char* key, int default_value, int low, int high, int below_value,
                                     int above_value, bool skip_unchanged) {
  // Ranged settings carry no menu id; below_value and above_value replace out-of-range values on
  // load.
  return {key, default_value, false, low, high, below_value, above_value, 0, skip_unchanged};
}

constexpr tolvik_setting_info unchecked(const char* key, int default_value, bool skip_unchanged) {
  // The full int range, so sanitize returns every value unchanged.
  return ranged(key, default_value, kMin, kMax, 0, 0, skip_unchanged);
}

// In tolvik_setting order.
constexpr tolvik_setting_info kSettings[kTolvikSettingCount] = {
    on_off("keypad_walking", 1, 30, false),
    on_off("url_hotlinking", 1, 33, false),
    on_off("compact_mode", 0, 34, false),
    on_off("cmd_pushthrough", 0, 27, false),
    on_off("local_echo", 1, 29, false),
    on_off("cmd_separator", 1, 28, false),
    on_off("button_tooltips", 1, 26, false),
    on_off("direction_button_enable", 0, 12, true),
    on_off("hint_button_enable", 1, 11, true),
    on_off("fkey_button_display", 1, 13, true),
    on_off("status_bar", 1, 14, true),
    on_off("sky_bar", 1, 15, true),
    on_off("exp_display", 1, 17, true),
    on_off("hpbar_enable", 1, 16, true),
    on_off("enemy_hpbar_enable", 1, 18, true),
    on_off("popup_display", 1, 10, true),
    on_off("mw_scrollbar_enable", 1, 31, true),
    on_off("locking_scrollback_enable", 0, 32, false),
    ranged("group_status_display", 1, 0, 2, 0, 0, true),
    on_off("group_status_inverted_bars", 1, 22, false),
    ranged("current_layout", 2, 0, 2, 0, 2, true),
    unchecked("current_theme", 1, true),
    unchecked("current_background_theme", 2, true),
    ranged("font_colors_setting", 0, 0, 3, 0, 0, true),
    ranged("theme_bg_setting", 3, 0, kMax, 3, 0, true),
    on_off("automap_docked", 1, 71, false),
    on_off("automap_display", 1, 70, false),
    ranged("automap_size", 9, 5, 41, 5, 41, false),
    ranged("input_height", 48, 24, 800, 48, 48, false),
    on_off("channel_window_enable", 0, 23, true),
    ranged("channel_window_height", 25, 10, 80, 25, 25, false),
    on_off("channel_window_dupe", 1, 24, false),
    on_off("colorflash_enable", 1, 25, false),
    on_off("speech_enable", 0, 115, false),
    on_off("speech_echo", 0, 116, false),
    on_off("speech_cut", 1, 117, false),
    ranged("speech_rate", kSpeechRateOfService, -100, kSpeechRateOfService, kSpeechRateOfService,
           kSpeechRateOfService, false),
    ranged("scrollback_lines", 200000, kScrollbackLinesLeast, kScrollbackLinesMost, kScrollbackLinesLeast,
           kScrollbackLinesMost, true),
    on_off("log_every_session", 0, 122, false),
};

}  // namespace

const tolvik_setting_info& tolvik_setting_info_of(tolvik_setting setting) {
  // The table is indexed directly by the enum value, so its entries must stay in tolvik_setting
  // order.
  return kSettings[static_cast<int>(setting)];
}

// Clamps current + delta to the intersection of the caller's bounds and the table's range. For
// example, automap_size with current 9, delta -10, minimum 1 and maximum 100 gives low 5, high 41,
// wanted -1, result 5. The sum is taken in long long so it cannot overflow. If the two ranges do
// not overlap, current is returned unchanged.
int tolvik_setting_step(tolvik_setting setting, int current, int delta, int minimum, int maximum) {
  const tolvik_setting_info& info = tolvik_setting_info_of(setting);
  const long long low = minimum > info.low ? minimum : info.low;
  const long long high = maximum < info.high ? maximum : info.high;
  if (low > high) return current;
  const long long wanted = static_cast<long long>(current) + delta;
  return static_cast<int>(wanted < low ? low : wanted > high ? high : wanted);
}

// A linear search by exact key. On a null or unknown key it returns false and leaves setting
// untouched.
bool tolvik_setting_from_key(const char* key, tolvik_setting& setting) {
  if (!key) return false;
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    if (strcmp(kSettings[i].key, key) == 0) {
      setting = static_cast<tolvik_setting>(i);
      return true;
    }
  }
  return false;
}

// For example, input_height 10 or 900 both become 48, and speech_rate -150 becomes
// kSpeechRateOfService. theme_bg_setting has high INT_MAX, so its above_value is never returned.
int tolvik_setting_sanitize(tolvik_setting setting, int value) {
  const tolvik_setting_info& info = tolvik_setting_info_of(setting);
  if (info.on_off) return value & 1;
  if (value < info.low) return info.below_value;
  if (value > info.high) return info.above_value;
  return value;
}

// The order save_config_xml writes leaves in; a setting absent from this list would not be
// written.
const tolvik_setting kTolvikSaveOrder[kTolvikSettingCount] = {
    tolvik_setting::keypad_walking,
    tolvik_setting::url_hotlinking,
    tolvik_setting::compact_mode,
    tolvik_setting::local_echo,
    tolvik_setting::cmd_separator,
    tolvik_setting::cmd_pushthrough,
    tolvik_setting::hint_button_enable,
    tolvik_setting::direction_button_enable,
    tolvik_setting::fkey_button_display,
    tolvik_setting::button_tooltips,
    tolvik_setting::status_bar,
    tolvik_setting::sky_bar,
    tolvik_setting::exp_display,
    tolvik_setting::hpbar_enable,
    tolvik_setting::enemy_hpbar_enable,
    tolvik_setting::group_status_display,
    tolvik_setting::group_status_inverted_bars,
    tolvik_setting::popup_display,
    tolvik_setting::locking_scrollback_enable,
    tolvik_setting::mw_scrollbar_enable,
    tolvik_setting::current_layout,
    tolvik_setting::current_theme,
    tolvik_setting::current_background_theme,
    tolvik_setting::font_colors_setting,
    tolvik_setting::theme_bg_setting,
    tolvik_setting::automap_docked,
    tolvik_setting::automap_display,
    tolvik_setting::automap_size,
    tolvik_setting::input_height,
    tolvik_setting::channel_window_enable,
    tolvik_setting::channel_window_height,
    tolvik_setting::channel_window_dupe,
    tolvik_setting::colorflash_enable,
    tolvik_setting::speech_enable,
    tolvik_setting::speech_echo,
    tolvik_setting::speech_cut,
    tolvik_setting::speech_rate,
    tolvik_setting::scrollback_lines,
    tolvik_setting::log_every_session,
};

// Maps 1 to 3, 2 to 1 and 3 to 2; any other value maps to 0.
int tolvik_palette_for(int font_colors_setting) {
  switch (font_colors_setting) {
    case 1:
      return 3;
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return 0;
  }
}
