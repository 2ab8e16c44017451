/*
 * Builds the Themes menu's entries once and maps a chosen entry id back to a configuration change
 * or a window action. The same value helpers and the kFontColors table serve both
 * themes_menu_choice and themes_menu_marks, so a menu position and its setting value stay paired
 * in both directions. The window supplies a themes_menu_target for the message, font stepping and
 * font chooser, which are not plain settings.
 */
#include "app/themes_menu.h"

#include <string>

#include "config/tolvik_config.h"
#include "config/tolvik_config_effects.h"
#include "config/tolvik_theme_menu.h"

namespace {

using E = vexa_menu_entry;

// Fixed ids for this menu's own entries. The four font colour radios take 62 through 65, so
// kBiggerFont must start right after them.
constexpr int kDefaultColors = 61;
constexpr int kFirstFontColors = 62;
constexpr int kBiggerFont = 66;
constexpr int kSmallerFont = 67;
constexpr int kChangeFont = 68;
constexpr int kChangeButtonFont = 69;

// Font colour entries in menu order: the setting value and its words.
struct font_colors_entry {
  // The value stored in font_colors_setting, which differs from the entry's position in the menu.
  int value;
  // Words used in the confirmation message after a choice.
  const char* words;
};
// Menu order is not value order, e.g. the second entry stores 2 while the last stores 1. Choice
// and marks both index this table by menu position.
constexpr font_colors_entry kFontColors[] = {{0, "default"}, {2, "ZMud-style"}, {3, "GMud-style"}, {1, "bright"}};

// Shared by the button and background colour groups, which is why both use a count of 9.
const char* const kColorNames[] = {"Red", "Brown", "Yellow", "YGreen", "Green", "Cyan", "Blue", "Purple", "Grey"};
const char* const kStyleNames[] = {"None", "Solid", "Maze1", "Maze2", "Maze3", "Bubbles"};

// Appends a submenu start, then count radio entries with consecutive ids first_id, first_id+1, and
// so on, then the submenu end. labels must hold at least count names.
void add_radio_group(std::vector<vexa_menu_entry>& entries, const char* title, int first_id,
                     const char* const* labels, int count) {
  entries.push_back({E::submenu, 0, title});
  for (int i = 0; i < count; ++i) entries.push_back({E::radio, first_id + i, labels[i]});
  entries.push_back({E::end_submenu, 0, ""});
}

std::vector<vexa_menu_entry> make_entries() {
  std::vector<vexa_menu_entry> entries;
  add_radio_group(entries, "Button Colors", kMenuButtonColorFirst, kColorNames, 9);
  add_radio_group(entries, "Background Colors", kMenuBackgroundColorFirst, kColorNames, 9);
  add_radio_group(entries, "Background Styles", kMenuBackgroundStyleFirst, kStyleNames, 6);
  entries.push_back({E::normal, kDefaultColors, "Default Color/Background"});
  entries.push_back({E::separator, 0, ""});
  const char* const font_colors[] = {"Default", "ZMud Font Colors", "GMud Font Colors", "Bright Font Colors"};
  // Ids kFirstFontColors through kFirstFontColors+3, in kFontColors order.
  add_radio_group(entries, "Font Colors", kFirstFontColors, font_colors, 4);
  entries.push_back({E::normal, kBiggerFont, "Bigger Font"});
  entries.push_back({E::normal, kSmallerFont, "Smaller Font"});
  entries.push_back({E::check, 34, "Compact Font"});
  entries.push_back({E::separator, 0, ""});
  entries.push_back({E::normal, kChangeFont, "Change &Font"});
  entries.push_back({E::normal, kChangeButtonFont, "Change &Button/UI Font"});
  return entries;
}

}  // namespace

const std::vector<vexa_menu_entry>& themes_menu_entries() {
  // Built on the first call and kept for the program's life, so every caller gets the same vector.
  static const std::vector<vexa_menu_entry> entries = make_entries();
  return entries;
}

bool themes_menu_choice(themes_menu_target& target, TolvikConfig& config, int id) {
  // Each id is tried against the button, background and style groups in that order. An id counts
  // only when the helper maps its offset to a value of 0 or more and the id is not below that
  // group's first id. The first group that matches wins.
  if (const int theme = theme_value_of_entry(id - kMenuButtonColorFirst); theme >= 0 && id >= kMenuButtonColorFirst) {
    config.set(tolvik_setting::current_theme, theme);
  } else if (const int background = theme_value_of_entry(id - kMenuBackgroundColorFirst);
             background >= 0 && id >= kMenuBackgroundColorFirst) {
    config.set(tolvik_setting::current_background_theme, background);
  } else if (const int style = style_value_of_entry(id - kMenuBackgroundStyleFirst);
             style >= 0 && id >= kMenuBackgroundStyleFirst) {
    config.set(tolvik_setting::theme_bg_setting, style);
  } else if (id == kDefaultColors) {
    // Sets the button theme, background theme and background style together, as one entry.
    config.set(tolvik_setting::current_theme, 1);
    config.set(tolvik_setting::current_background_theme, 2);
    config.set(tolvik_setting::theme_bg_setting, 3);
  } else if (id >= kFirstFontColors && id < kFirstFontColors + 4) {
    // The range check just above keeps this index within the table's four rows.
    const font_colors_entry& entry = kFontColors[id - kFirstFontColors];
    config.set(tolvik_setting::font_colors_setting, entry.value);
    // E.g. id kFirstFontColors+1 stores 2 and shows "Future text will now use ZMud-style ansi
    // colors."
    target.show_message(("Future text will now use " + std::string(entry.words) + " ansi colors.").c_str());
  } else if (id == kBiggerFont || id == kSmallerFont) {
    // +1 for Bigger Font and -1 for Smaller Font.
    target.step_main_font(id == kBiggerFont ? 1 : -1);
  } else if (id == kChangeFont || id == kChangeButtonFont) {
    target.choose_font(id == kChangeButtonFont);
  } else {
    // Any other id is left to the caller.
    return false;
  }
  return true;
}

void themes_menu_marks(const TolvikConfig& config, const std::function<void(int id, int checked)>& mark) {
  const int theme = config.get(tolvik_setting::current_theme);
  const int background = config.get(tolvik_setting::current_background_theme);
  // Walks the menu positions until the helper returns a negative value. Button and background
  // colours share the same positions, so a single pass marks both groups.
  for (int i = 0; theme_value_of_entry(i) >= 0; ++i) {
    // mark is called only with 1 and only for a match; entries that don't match get no call.
    if (theme_value_of_entry(i) == theme) mark(kMenuButtonColorFirst + i, 1);
    if (theme_value_of_entry(i) == background) mark(kMenuBackgroundColorFirst + i, 1);
  }
  const int style = config.get(tolvik_setting::theme_bg_setting);
  for (int i = 0; style_value_of_entry(i) >= 0; ++i) {
    if (style_value_of_entry(i) == style) mark(kMenuBackgroundStyleFirst + i, 1);
  }
  const int font_colors = config.get(tolvik_setting::font_colors_setting);
  for (int i = 0; i < 4; ++i) {
    if (kFontColors[i].value == font_colors) mark(kFirstFontColors + i, 1);
  }
}
