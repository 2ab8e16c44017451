// "//debuglevel" and "//debugfilename": show and change the process's debug
// log from the input line.
#pragma once

class process_command_target;

// argument: the text after the command word, or null.
void debug_level_command(process_command_target& target, const char* argument);
// Only a plain file name is taken; it opens in the working directory, which
// is the data directory.
void debug_filename_command(process_command_target& target, const char* argument);
