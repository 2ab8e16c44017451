// The integer settings of a character configuration: their keys in the file,
// defaults, the correction of out-of-range values on load, and the menu check
// mark each one has.
#pragma once

// In the order the settings are held in a character_config.
enum class tolvik_setting : int {
  keypad_walking,
  url_hotlinking,
  compact_mode,
  cmd_pushthrough,
  local_echo,
  cmd_separator,
  button_tooltips,
  direction_button_enable,
  hint_button_enable,
  fkey_button_display,
  status_bar,
  sky_bar,
  exp_display,
  hpbar_enable,
  enemy_hpbar_enable,
  popup_display,
  mw_scrollbar_enable,
  locking_scrollback_enable,
  group_status_display,
  group_status_inverted_bars,
  current_layout,
  current_theme,
  current_background_theme,
  font_colors_setting,
  theme_bg_setting,
  automap_docked,
  automap_display,
  automap_size,
  input_height,
  channel_window_enable,
  channel_window_height,
  channel_window_dupe,
  colorflash_enable,
  speech_enable,
  speech_echo,
  speech_cut,
  speech_rate,
  scrollback_lines,
  log_every_session,
};

constexpr int kTolvikSettingCount = static_cast<int>(tolvik_setting::log_every_session) + 1;

// speech_rate's value for the speech service's own rate; -100..100 are the
// player's choice.
constexpr int kSpeechRateOfService = 101;

// The lines the main display keeps at most (the oldest go beyond it).
constexpr int kScrollbackLinesLeast = 1000;
constexpr int kScrollbackLinesMost = 2000000;

struct tolvik_setting_info {
  const char* key;    // element name in the file
  int default_value;
  // Load-time correction: a value below low becomes below_value, one above
  // high becomes above_value. On/off settings keep only bit 0 instead.
  bool on_off;
  int low;
  int high;
  int below_value;
  int above_value;
  int check_id;       // menu check mark of an on/off setting, 0 for none
  bool skip_unchanged;  // its setter does nothing when the value is already set
};

const tolvik_setting_info& tolvik_setting_info_of(tolvik_setting setting);
// current moved by delta within minimum..maximum and never past what the
// setting accepts on load (so a stepped value survives a reload); current
// when the two ranges do not meet.
int tolvik_setting_step(tolvik_setting setting, int current, int delta, int minimum, int maximum);
// The setting whose file key is key; false when there is none.
bool tolvik_setting_from_key(const char* key, tolvik_setting& setting);

// The value a file may hold, corrected as loading does.
int tolvik_setting_sanitize(tolvik_setting setting, int value);

// The ANSI palette that a font_colors_setting value selects.
int tolvik_palette_for(int font_colors_setting);

// The settings in the order they are written to a file.
extern const tolvik_setting kTolvikSaveOrder[kTolvikSettingCount];
