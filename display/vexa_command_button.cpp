/*
 * Holds a label, a command cut to 400 characters and who chose that command; a click on an enabled
 * button hands the command to the shared actions and then returns focus.
 */
#include "display/vexa_command_button.h"

#include "core/vexa_log.h"

void vexa_command_button::setup(const char* label, const char* command, bool enabled, button_command_source source) {
  set_label(label ? label : "");
  command_ = command ? std::string(command).substr(0, kMaxCommand) : std::string();
  source_ = source;
  set_tooltip("");
  set_state(enabled ? kUp : kDisabled);
}

void vexa_command_button::reset() { setup("", nullptr, false); }

void vexa_command_button::clicked() {
  if (state() == kDisabled) return;
  if (log_level > 1) {
    log_printf("vexa_command_button::clicked(), display '%s', cmd '%s'.\n", label().c_str(), command_.c_str());
  }
  actions_.process_command(command_.c_str(), true, source_);
  actions_.return_focus();
}
