/*
 * Writes the keyboard help, the version screen and the help notice on the main display. Each
 * screen starts with begin_notice and a blank line, is framed by rules and ends with a refresh.
 * write_rule leaves the attributes at normal white, so the text between the rules needs no
 * attribute calls of its own. Only the version screen talks to the server: it sends "version
 * -server" when connected and logged in, and otherwise writes that the version is unavailable.
 */
#include "app/info_screens.h"

#include "app/notice_writing.h"
#include "app/process_command.h"

namespace {

// Bold yellow holds for the rule alone; it is reset before returning, so a later write is never
// yellow.
void write_rule(process_command_target& target) {
  target.main_display_set_attrs(kNoticeBold, kNoticeYellow);
  target.main_display_write("\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=");
  target.main_display_set_attrs(kNoticeNormal, kNoticeWhite);
}

}  // namespace

void write_keyboard_help(process_command_target& target, int logged_in) {
  begin_notice(target);
  target.main_display_write("\n");
  write_rule(target);
  // Every string starts with "\n", so each is its own line; the lone "\n" makes a blank line.
  write_lines(target, {"\nKeyboard controls you can use with this client:",
                       "\n",
                       "\nPgUp/PgDn         - lock and scroll the screen (any other key to unlock)",
                       "\nEscape            - erase current line",
                       "\nControl D         - (break) erase current line and stop all aliases",
                       "\nControl \\         - (abort) erase current line and stop all aliases",
                       "\nControl K         - erase/kill current line",
                       "\nControl M         - toggle automap window",
                       "\nControl P         - toggle hitpoint display bar",
                       "\nControl S         - freeze screen scrolling",
                       "\nControl Z         - freeze screen scrolling",
                       "\nControl Q         - unfreeze screen scrolling",
                       "\nControl -         - decrease font size",
                       "\nControl +         - increase font size",
                       "\nControl [         - decrease automap size",
                       "\nControl ]         - increase automap size",
                       "\nControl {         - decrease input window size",
                       "\nControl }         - increase input window size",
                       "\nControl 1-9       - quick open/close of popup windows",
                       "\nControl-Shift 1-9 - quick enable/disable of various features",
                       "\nControl Tab       - next channel tab, read aloud (Shift: the one before)",
                       "\nControl-Shift Space - silence the speech",
                       "\nAlt Up/Alt Down   - read aloud the line above/below (scrolls the screen)",
                       "\nAlt End           - read aloud the newest line (and unlock the screen)",
                       "\nAlt 1/2/3/4       - read aloud the vitals, the enemy, the area, the lag"});
  // The F-key aliases are listed only to a logged-in player, between the fixed lines.
  if (logged_in) target.main_display_write("\nF1-F12            - trigger aliases 'f01' through 'f12'");
  target.main_display_write("\nUp/Down           - look through previous commands");
  write_rule(target);
  target.main_display_write("\n");
  target.main_display_refresh();
}

void write_version_screen(process_command_target& target, const char* launcher_version, const char* data_directory,
                          int logged_in) {
  begin_notice(target);
  target.main_display_write("\n");
  write_rule(target);
  // The version text is a fixed literal passed as a second piece, so it is written right after the
  // label.
  write_lines(target, {"\nQuorvane Client Version: ", "1.100-w32-rc4"});
  // A null or empty launcher_version leaves the whole line out.
  if (launcher_version && *launcher_version) write_lines(target, {"\nLauncher Version:          ", launcher_version});
  // A null data_directory is written as an empty value rather than passed on.
  write_lines(target, {"\nClient config directory:   ", data_directory ? data_directory : "", "\n"});
  // TOLVIK_VERSION is joined to the neighbouring literals at compile time, so it must expand to a
  // string literal.
  target.main_display_write("\n\nTolvik " TOLVIK_VERSION ", the graphical desktop client of Quorvane.");
  write_rule(target);
  target.main_display_write("\n");
  // The request is only sent here; its answer is not written by this function.
  if (target.connected() && logged_in) {
    target.send_command("version -server");
  } else {
    target.main_display_write("\nUnable to retrieve server version.");
  }
  target.main_display_refresh();
}

void write_help_notice(process_command_target& target) {
  begin_notice(target);
  target.main_display_write("\n");
  write_rule(target);
  target.main_display_write("\n");
  // Connected but not logged in gets the log-in message; not connected gets the connect message.
  target.main_display_write(target.connected()
                                ? "\nSorry, but in-game help isn't available until after you have logged in."
                                : "\nYou must be connected to the server to view the in-game help.");
  write_lines(target, {"\n(The on-line help is the same, you could try there instead.)", "\n"});
  write_rule(target);
  target.main_display_write("\n");
  target.main_display_refresh();
}
