/*
 * Chooses the confirmation dialog for Disconnect, Save and Quit and the close box from the
 * connection and login state, and turns a pressed button into an action. kWords and kActions are
 * indexed by the dialog enum's value, so both must keep the enum's order, five rows each. A
 * button's action shuts down, logs off with a forced or echoed quit sequence, or disconnects;
 * Cancel and an action of none do nothing. Debug notes reach the log only above log level 1.
 */
#include "app/logoff_dialogs.h"

#include <initializer_list>

#include "core/vexa_log.h"
#include "net/vexa_login_state.h"

namespace {

// Rows follow the enum's order; a null negative marks a dialog with only one button.
const logoff_dialog_text kWords[kLogoffDialogs] = {
    {"Quit Quorvane?",
     "Your new character is not yet fully created.\nIf you quit now, your work may be lost.\n\nAre you sure?",
     "&Quit", nullptr},
    {"Save and Leave Quorvane?", "Log off and save your character?", "&Save and Quit", nullptr},
    {"Logoff Warning", "You are currently connected to the game.\n\nLog off and save your character?", "&Logoff",
     "&Exit Program"},
    {"Disconnect Warning", "If you disconnect now, your new character may be lost!\n\nAre you sure?",
     "&Disconnect", nullptr},
    {"Disconnect Warning",
     "You are currently connected to the game.\n\n"
     "If possible, you should 'recall' and 'quit'\n"
     "to log off your character instead of disconnecting.\n"
     "Otherwise, your character may be stranded in\n"
     "the game world without you controlling it.\n\n"
     "To try to log off the game, click the 'Logoff' button.\n"
     "If you really just want to disconnect, click 'Disconnect'.",
     "&Logoff", "&Disconnect"},
};

void note(const char* text) {
  if (log_level > 1) log_printf("%s", text);
}

// The recalls bring the character out of a fight; the second quit catches
// a first one the game refused.
void send_logoff_sequence(logoff_dialog_target& target, const char* quit, int echo) {
  for (const char* line : {"", "recall", quit, "recall", quit}) target.run_player_command(line, echo);
}

// none marks a button with no effect, such as the negative slot of a one-button dialog.
enum class action { none, shut_down, log_off_forced, log_off_echoed, disconnect };

struct button_action {
  action act;
  const char* log_line;
};

// Per dialog: its affirmative button, then its negative one.
const button_action kActions[kLogoffDialogs][2] = {
    {{action::shut_down, "vexa_newbie_quit_dialog::quit_handler()\n"}, {action::none, ""}},
    {{action::log_off_forced, "vexa_save_quit_dialog::logoff_handler()\n"}, {action::none, ""}},
    {{action::log_off_forced, "vexa_pgm_exit_dialog::logoff_handler()\n"},
     {action::shut_down, "vexa_pgm_exit_dialog::quit_handler()\n"}},
    {{action::disconnect, "vexa_newbie_disconnect_dialog::disconnect_handler()\n"}, {action::none, ""}},
    {{action::log_off_echoed, "vexa_disconnect_dialog::logoff_handler()\n"},
     {action::disconnect, "vexa_disconnect_dialog::disconnect_handler()\n"}},
};

}  // namespace

// Indexes kWords by the enum's value: vexa_pgm_exit_dialog is row 2, "Logoff Warning".
const logoff_dialog_text& logoff_dialog_words(logoff_dialog dialog) { return kWords[static_cast<int>(dialog)]; }

void verify_disconnect(logoff_dialog_target& target) {
  if (!target.connected()) {
    target.begin_notice();
    target.main_display_write("\nYou are not connected to the server.\n");
  } else if (target.login_state() == kNewCharacter || target.login_state() == kLoggedIn) {
    note("vexa_mw::verify_disconnect\n");
    target.show_logoff_dialog(target.login_state() == kNewCharacter ? logoff_dialog::vexa_newbie_disconnect_dialog
                                                                    : logoff_dialog::vexa_disconnect_dialog);
  } else {
    // Run as the player's own line, unechoed, so the client command "//disconnect" is carried out.
    target.run_player_command("//disconnect", 0);
  }
  target.main_display_refresh();
}

void save_and_quit(logoff_dialog_target& target) {
  note("vexa_mw::menu_file_save_and_quit()\n");
  // Not connected, or in any other login state, the program shuts down with no question.
  if (target.connected() && target.login_state() == kNewCharacter) {
    target.show_logoff_dialog(logoff_dialog::vexa_newbie_quit_dialog);
  } else if (target.connected() && target.login_state() == kLoggedIn) {
    target.show_logoff_dialog(logoff_dialog::vexa_save_quit_dialog);
  } else {
    target.system_shutdown_handler();
  }
}

void verify_program_exit(logoff_dialog_target& target) {
  note("vexa_mw::verify_program_exit()\n");
  if (target.connected() && target.login_state() == kNewCharacter) {
    note("vexa_mw::verify_program_exit() - raising dialog for newbie create mode\n");
    target.show_logoff_dialog(logoff_dialog::vexa_newbie_quit_dialog);
  } else if (target.connected() && target.login_state() == kLoggedIn) {
    // "quit -check" goes out unechoed before the dialog is shown.
    target.run_player_command("quit -check", 0);
    target.show_logoff_dialog(logoff_dialog::vexa_pgm_exit_dialog);
  } else {
    target.system_shutdown_handler();
  }
}

void logoff_dialog_choice(logoff_dialog_target& target, logoff_dialog dialog, logoff_dialog_button button) {
  // Cancel returns before the table is read at all.
  if (button == logoff_dialog_button::cancel) return;
  // The bool picks column 0 or 1: the disconnect dialog's negative button gives disconnect.
  const button_action& chosen = kActions[static_cast<int>(dialog)][button == logoff_dialog_button::negative];
  // A none action writes no log line either.
  if (chosen.act == action::none) return;
  note(chosen.log_line);
  switch (chosen.act) {
    case action::shut_down:
      target.system_shutdown_handler();
      break;
    case action::log_off_forced:
      // Both Logoff buttons of the save-quit and exit dialogs send "quit -f", unechoed.
      send_logoff_sequence(target, "quit -f", 0);
      break;
    case action::log_off_echoed:
      // Only the disconnect dialog's Logoff sends a plain "quit", echoed to the display.
      send_logoff_sequence(target, "quit", 1);
      break;
    case action::disconnect:
      target.run_player_command("//disconnect", 0);
      break;
    case action::none:
      break;
  }
}
