/*
 * Adapts button clicks to the main window: every call forwards to it, turning the bool echo into 1
 * or 0, a client source into the player's origin and any other source into the server's.
 */
#include "app/ui/vexa_mw_button_actions.h"

#include "app/ui/vexa_mw.h"

void vexa_mw_button_actions::process_command(const char* command, bool echo, button_command_source source) {
  window_.process_command(command, echo ? 1 : 0,
                          source == button_command_source::client ? command_origin::player : command_origin::server);
}

bool vexa_mw_button_actions::logged_in() const { return window_.logged_in() != 0; }

void vexa_mw_button_actions::popup_opened(const char* name, const char* title) { window_.popup_opened(name, title); }

void vexa_mw_button_actions::return_focus() {
  window_.focus_input_line();
  window_.unlock_main_display();
}
