// The keyboard help and version screens, written on the main display for
// "//help", "//version" and their menu entries, and the notice of the help
// menu's in-game entries when there is no game to ask.
#pragma once

class process_command_target;

void write_keyboard_help(process_command_target& target, int logged_in);
void write_help_notice(process_command_target& target);
// An empty launcher_version leaves its line out. Asks the server for its
// version when logged in.
void write_version_screen(process_command_target& target, const char* launcher_version, const char* data_directory,
                          int logged_in);
