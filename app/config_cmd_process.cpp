/*
 * Interprets "<pane> <action>" lines against a fixed row table. config_cmd_process finds the row
 * whose word equals the first word. run_action then accepts enable, disable or flash according to
 * which of the row's functions are set, and the caller logs an action the row lacks. Most rows
 * change a TolvikConfig setting directly. The automap row instead goes through the target, which
 * handles its own mark, visibility and layout.
 */
#include "app/config_cmd_process.h"

#include "config/tolvik_config.h"
#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"

namespace {

// Carries both the target and the config, so one switch_fn signature serves both the setting rows
// and the automap row.
struct config_context {
  config_cmd_target& target;
  TolvikConfig& config;
};

using switch_fn = void (*)(config_context& context, tolvik_setting setting, int on);

void switch_setting(config_context& context, tolvik_setting setting, int on) { context.config.set(setting, on); }

// Calls show_automap only when the state differs, so "automap enable" while it is shown does
// nothing and triggers no relayout.
void switch_automap(config_context& context, tolvik_setting, int on) {
  if ((context.target.automap_shown() != 0) != (on != 0)) context.target.show_automap(on);
}

// A pane that can be switched has enable and disable, and a flash switches
// it on first; null entries make the action an error.
struct config_row {
  const char* word;
  tolvik_setting setting;  // not used without switch_on_off
  switch_fn switch_on_off;
  void (*flash)(config_cmd_target& target);
  const char* origin;  // of the log line for an unknown action
};

// main_window and input_window have no switch and take only "flash". fkey_buttons,
// direction_buttons and exp_bar take enable and disable but not flash. status_bar switches
// hpbar_enable.
const config_row kRows[] = {
    {"automap", tolvik_setting::automap_display, switch_automap,
     [](config_cmd_target& t) { t.flash_automap(); }, "Error in vexa_mw::parse_cmd_automap()"},
    {"hint_buttons", tolvik_setting::hint_button_enable, switch_setting,
     [](config_cmd_target& t) { t.flash_hint_buttons(); },
     "Error in vexa_mw::parse_cmd_hint_buttons()"},
    {"fkey_buttons", tolvik_setting::fkey_button_display, switch_setting, nullptr,
     "Error in vexa_mw::parse_cmd_fkey_buttons()"},
    {"status_bar", tolvik_setting::hpbar_enable, switch_setting, [](config_cmd_target& t) { t.flash_status_display(); },
     "Error in vexa_mw::parse_cmd_status_bar()"},
    {"popup_buttons", tolvik_setting::popup_display, switch_setting,
     [](config_cmd_target& t) { t.flash_popup_buttons(); },
     "Error in vexa_mw::parse_cmd_popup_display()"},
    {"main_window", tolvik_setting::automap_display, nullptr, [](config_cmd_target& t) { t.flash_main_display_frame(); },
     "Error in vexa_mw::parse_cmd_main_display()"},
    {"input_window", tolvik_setting::automap_display, nullptr, [](config_cmd_target& t) { t.flash_input_window(); },
     "Error in vexa_mw::parse_cmd_input_window()"},
    {"direction_buttons", tolvik_setting::direction_button_enable, switch_setting, nullptr,
     "Error in vexa_mw::parse_cmd_direction_buttons()"},
    {"exp_bar", tolvik_setting::exp_display, switch_setting, nullptr,
     "Error in vexa_mw::parse_cmd_exp_bar()"},
};

// 1 when the row knows the action.
int run_action(config_context& context, const config_row& row, const char* action) {
  if (row.switch_on_off && word_equals(action, "enable")) {
    row.switch_on_off(context, row.setting, 1);
  } else if (row.switch_on_off && word_equals(action, "disable")) {
    row.switch_on_off(context, row.setting, 0);
  } else if (row.flash && word_equals(action, "flash")) {
    // A flash first enables the pane so it is visible while it flashes; rows with no switch just
    // flash.
    if (row.switch_on_off) row.switch_on_off(context, row.setting, 1);
    row.flash(context.target);
  } else {
    return 0;
  }
  return 1;
}

}  // namespace

void config_cmd_process(config_cmd_target& target, TolvikConfig& config, const char* text) {
  if (!text || !*text) {
    if (log_level > 1) log_printf("Warning in vexa_mw::config_cmd_process() - got null string?\n");
    return;
  }
  config_context context{target, config};
  for (const config_row& row : kRows) {
    if (!word_equals(text, row.word)) continue;
    const char* action = next_arg(text);
    // A pane word with no action does nothing and logs nothing. The first matching row ends the
    // search either way.
    if (action && !run_action(context, row, action) && log_level > 1) {
      log_printf("%s, bad command '%s'.\n", row.origin, action);
    }
    return;
  }
  if (log_level > 1) log_printf("Warning in vexa_mw::config_cmd_process() - got unknown command '%s'.\n", text);
}
