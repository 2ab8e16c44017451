// The "&Themes" menu: button and background colours, background styles,
// the font colours and the main and button fonts.
#pragma once

#include <functional>
#include <vector>

#include "app/vexa_menu_entry.h"

class TolvikConfig;

// What the menu does in the main window beyond the settings.
class themes_menu_target {
 public:
  virtual ~themes_menu_target() = default;
  // The message block of the main display.
  virtual void show_message(const char* text) = 0;
  // The shared main font one point larger (+1) or smaller (-1), kept with
  // the character.
  virtual void step_main_font(int step) = 0;
  // The toolkit's font chooser on the main font, or on the button font.
  virtual void choose_font(bool button_font) = 0;
};

const std::vector<vexa_menu_entry>& themes_menu_entries();

// False for an id that is not this menu's own ("Compact Font" is a setting
// switch like the Preferences menu's).
bool themes_menu_choice(themes_menu_target& target, TolvikConfig& config, int id);

// The radio marks of the settings' colours, background style and font
// colours (a value no entry stands for marks nothing).
void themes_menu_marks(const TolvikConfig& config, const std::function<void(int id, int checked)>& mark);
