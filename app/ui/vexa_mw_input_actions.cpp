/*
 * Carries out the input line's key actions on the main window. Scrolling and selection of the main
 * text go straight to the display given at construction. Channel actions act on the current tab's
 * display, when there is one. Settings are looked up by key name through setting_named. Everything
 * else forwards to the window, with commands marked as the player's.
 */
#include "app/ui/vexa_mw_input_actions.h"

#include <algorithm>

#include "app/ui/vexa_mw.h"
#include "config/tolvik_config.h"
#include "config/tolvik_setting.h"
#include "core/vexa_log.h"
#include "display/ui/vexa_clipboard.h"
#include "display/ui/vexa_shared_fonts.h"
#include "display/vexa_channel_window.h"
#include "display/vexa_main_ansi_display.h"
#include "display/vexa_popup_manager.h"
#include "net/game_connection.h"

namespace {

// Resolves a setting key; an unknown or null name is logged only above log level 1 and reported as
// false, so each caller then does nothing.
bool setting_named(const char* name, tolvik_setting& setting) {
  if (tolvik_setting_from_key(name, setting)) return true;
  if (log_level > 1) log_printf("Error in vexa_mw_input_actions - unknown setting '%s'.\n", name ? name : "(null)");
  return false;
}

}  // namespace

bool vexa_mw_input_actions::main_display_locked() { return main_.scroll_locked() != 0; }
void vexa_mw_input_actions::lock_main_display() { main_.lock_scrolling(); }
void vexa_mw_input_actions::unlock_main_display() { main_.unlock_scrolling(); }
void vexa_mw_input_actions::scroll_main_display_up(int lines) { main_.scroll_up(lines); }
void vexa_mw_input_actions::scroll_main_display_down(int lines) { main_.scroll_down(lines); }
void vexa_mw_input_actions::page_main_display_up() { main_.page_up(); }
void vexa_mw_input_actions::page_main_display_down() { main_.page_down(); }
bool vexa_mw_input_actions::main_display_has_selection() { return main_.has_selection() != 0; }
void vexa_mw_input_actions::clear_main_display_selection() { main_.clear_selection(); }

// The shown channel's display, or the placeholder's.
bool vexa_mw_input_actions::channel_display_following() {
  vexa_channel_display* display = window_.channels().current_display();
  // A null current display counts as following.
  return !display || display->following();
}
void vexa_mw_input_actions::unlock_channel_display() {
  if (vexa_channel_display* display = window_.channels().current_display()) display->unlock_scrolling();
}
void vexa_mw_input_actions::clear_channel_display_selection() {
  if (vexa_channel_display* display = window_.channels().current_display()) display->clear_selection();
}

void vexa_mw_input_actions::process_command(const char* text, int echo) { window_.process_command(text, echo, command_origin::player); }
// Goes to the connection directly, not through the window's process_command.
void vexa_mw_input_actions::send_command(const char* text) { window_.connection().send_command(text); }
bool vexa_mw_input_actions::logged_in() { return window_.logged_in() != 0; }

int vexa_mw_input_actions::setting_enabled(const char* name) {
  tolvik_setting setting;
  // An unknown name reads as 0, the same as a disabled setting.
  return setting_named(name, setting) ? TolvikConfig::instance().get(setting) : 0;
}

void vexa_mw_input_actions::toggle_setting(const char* name) {
  tolvik_setting setting;
  if (!setting_named(name, setting)) return;
  TolvikConfig& config = TolvikConfig::instance();
  // Any nonzero value counts as on, so 2 toggles to 0 and 0 toggles to 1.
  config.set(setting, config.get(setting) ? 0 : 1);
}

void vexa_mw_input_actions::change_setting(const char* name, int delta, int minimum, int maximum) {
  tolvik_setting setting;
  if (!setting_named(name, setting)) return;
  TolvikConfig& config = TolvikConfig::instance();
  // tolvik_setting_step works out the new value from the current one, the delta and the bounds.
  config.set(setting, tolvik_setting_step(setting, config.get(setting), delta, minimum, maximum));
}

// The new size is kept with the character too.
void vexa_mw_input_actions::step_shared_font_size(int step, int minimum) {
  // Only the lower bound is checked here: at 9 points a step of -2 with minimum 8 would give 7, so
  // nothing happens; any step that stays at or above the minimum passes to step_main_font.
  if (shared_text_font().point_size() + step >= minimum) window_.step_main_font(step);
}

void vexa_mw_input_actions::toggle_popup_window(int number) { window_.popups().toggle(number); }

void vexa_mw_input_actions::step_automap_zoom(int step) { window_.step_automap_size(step); }

void vexa_mw_input_actions::reading_key(tolvik_reading_key key) { window_.reading_key(key); }
void vexa_mw_input_actions::step_channel_tab(int step) { window_.step_channel_tab(step); }
void vexa_mw_input_actions::open_find() { window_.open_find(); }

void vexa_mw_input_actions::set_clipboard(const std::wstring& text) { set_clipboard_data(text); }
// Passes on get_clipboard_data's result unchanged.
int vexa_mw_input_actions::get_clipboard(std::wstring& out) { return get_clipboard_data(out); }
