/*
 * Maps the Preferences menu's ids onto the character's settings in both directions.
 * preferences_menu_choice changes a setting for a chosen id, and preferences_menu_marks reports
 * the check and radio state each setting implies. On/off settings are found through
 * tolvik_setting_info's check_id, so a new check entry needs only the setting's info. The layout
 * and group radios use the fixed id arrays below, where each position is the stored value.
 */
#include "app/preferences_menu.h"

#include "config/tolvik_config.h"
#include "config/tolvik_config_effects.h"
#include "config/tolvik_setting.h"

namespace {

using E = vexa_menu_entry;

constexpr int kLayoutIds[] = {7, 8, 9};           // current_layout 0, 1, 2
// Ordered by stored value, not by id: Vertical (21) is value 1 and Horizontal (20) is value 2.
constexpr int kGroupIds[] = {19, 21, 20};         // group_status_display 0, 1, 2
// Ids in these ranges are tried as on/off settings. An id there with no matching setting falls
// through to the later branches.
constexpr int kFirstToggleId = 10;
constexpr int kLastToggleId = 34;
constexpr int kUseDefaults = 36;
constexpr int kSpeakIncomingText = 115;  // 116, 117: the speech's other switches
constexpr int kLastSpeechToggleId = 117;
constexpr int kScrollbackLines = 118;
constexpr int kLogEverySession = 122;

// The on/off setting whose mark has this id.
bool setting_with_check(int id, tolvik_setting& found) {
  // A linear search over every setting, in which the first on/off setting with this check id wins.
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    const tolvik_setting setting = static_cast<tolvik_setting>(i);
    const tolvik_setting_info& info = tolvik_setting_info_of(setting);
    if (info.on_off && info.check_id == id) {
      found = setting;
      return true;
    }
  }
  return false;
}

// Returns the position of id in the three-entry array, which is the stored value, or -1 when id is
// absent.
int index_of(const int (&ids)[3], int id) {
  for (int i = 0; i < 3; ++i) {
    if (ids[i] == id) return i;
  }
  return -1;
}

}  // namespace

const std::vector<vexa_menu_entry>& preferences_menu_entries() {
  static const std::vector<vexa_menu_entry> entries = {
      {E::submenu, 0, "Layout"},
      {E::radio, 7, "Embedded"},
      {E::radio, 8, "Left Top"},
      {E::radio, 9, "Left Bottom"},
      {E::end_submenu, 0, ""},
      {E::submenu, 0, "Group Display"},
      {E::radio, 19, "Off"},
      {E::radio, 21, "Vertical"},
      {E::radio, 20, "Horizontal"},
      {E::separator, 0, ""},
      {E::check, 22, "Bar Invert"},
      {E::end_submenu, 0, ""},
      {E::check, 14, "&Status Bar"},
      {E::check, 15, "S&ky Bar"},
      {E::check, 16, "HP Bar"},
      {E::check, 18, "Enemy HP Bar"},
      {E::check, 17, "E&xp Bar"},
      {E::check, 25, "Show &Color Flash Events"},
      {E::separator, 0, ""},
      {E::check, 23, "Tabbed &Channel Window"},
      {E::check, 24, "D&uplicate Channel Sends in Main Window"},
      {E::separator, 0, ""},
      {E::check, 10, "&Popup Buttons"},
      {E::check, 13, "&Function Key Buttons"},
      {E::check, 12, "&Direction Buttons"},
      {E::check, 11, "&Hint Buttons"},
      {E::check, 26, "&Tooltips"},
      {E::separator, 0, ""},
      {E::check, 27, "Select &Last Command"},
      {E::check, 29, "&Enable Local Echo"},
      {E::check, 28, "Command Separator"},
      {E::check, 30, "Move Using &Number Pad"},
      {E::separator, 0, ""},
      {E::check, 31, "Main Scrollbar"},
      {E::check, 32, "Locking Scrollback"},
      {E::normal, kScrollbackLines, "Scroll&back Lines..."},
      {E::check, 33, "Enable URL Linking"},
      {E::check, kLogEverySession, "Log Every Session"},
      {E::separator, 0, ""},
      {E::check, kMenuEnableSounds, "Enable Sounds"},
      {E::separator, 0, ""},
      {E::check, kSpeakIncomingText, "Speak Incoming Text"},
      {E::check, 116, "Speak Own Commands"},
      {E::check, 117, "New Command Cuts Speech"},
      {E::separator, 0, ""},
      {E::normal, kUseDefaults, "Use Default Preferences"},
  };
  return entries;
}

bool preferences_menu_choice(TolvikConfig& config, int id, const ask_scrollback_lines& ask) {
  tolvik_setting setting;
  // Radio ids are tested first, then the on/off ranges, so each id reaches at most one branch.
  if (const int layout = index_of(kLayoutIds, id); layout >= 0) {
    config.set(tolvik_setting::current_layout, layout);
  } else if (const int group = index_of(kGroupIds, id); group >= 0) {
    config.set(tolvik_setting::group_status_display, group);
  } else if (((id >= kFirstToggleId && id <= kLastToggleId) || (id >= kSpeakIncomingText && id <= kLastSpeechToggleId) ||
              id == kLogEverySession) &&
             setting_with_check(id, setting)) {
    // Any nonzero value counts as on and becomes 0.
    config.set(setting, config.get(setting) ? 0 : 1);
  } else if (id == kMenuEnableSounds) {
    config.SetSystemAudio(config.get_system_audio() ? 0 : 1);
  } else if (id == kUseDefaults) {
    config.reset_to_defaults();
  } else if (id == kScrollbackLines) {
    // The current value is offered. An answer outside kScrollbackLinesLeast to
    // kScrollbackLinesMost leaves the setting unchanged, yet the id still counts as handled.
    const int lines = ask(config.get(tolvik_setting::scrollback_lines));
    if (lines >= kScrollbackLinesLeast && lines <= kScrollbackLinesMost) {
      config.set(tolvik_setting::scrollback_lines, lines);
    }
  } else {
    return false;
  }
  return true;
}

// Only the selected layout and group radios receive a mark, with 1. A stored value outside 0 to 2
// marks none of them.
void preferences_menu_marks(const TolvikConfig& config, const std::function<void(int id, int checked)>& mark) {
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    const tolvik_setting setting = static_cast<tolvik_setting>(i);
    const tolvik_setting_info& info = tolvik_setting_info_of(setting);
    if (info.on_off && info.check_id) mark(info.check_id, config.get(setting));
  }
  const int layout = config.get(tolvik_setting::current_layout);
  if (layout >= 0 && layout <= 2) mark(kLayoutIds[layout], 1);
  const int group = config.get(tolvik_setting::group_status_display);
  if (group >= 0 && group <= 2) mark(kGroupIds[group], 1);
  mark(kMenuEnableSounds, config.get_system_audio());
}
