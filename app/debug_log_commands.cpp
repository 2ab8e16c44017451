/*
 * Implements the two debug-log commands on the main display. With no argument, both show the
 * current level and file name. Otherwise one sets the shared log_level and the other reopens the
 * log under a new name, falling back to the old name if that fails.
 */
#include "app/debug_log_commands.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/process_command.h"
#include "core/vexa_log.h"
#include "core/vexa_plain_file_name.h"

namespace {

void write_debug_status(process_command_target& target) {
  // A null name is shown as an empty string.
  const char* name = logfile_name() ? logfile_name() : "";
  target.main_display_write("\n");
  if (logfile_is_open()) {
    char line[64];
    std::snprintf(line, sizeof line, "The current debug level is:     %d\n", log_level.load());
    target.main_display_write(line);
    target.main_display_write("The current debug filename is:  ");
    target.main_display_write(name);
  } else {
    target.main_display_write("\n");
    target.main_display_write("Debug logging is currently DISABLED - unable to open debug file.\n");
    target.main_display_write("The failed filename is:  ");
    target.main_display_write(name);
    target.main_display_write("\n");
  }
  target.main_display_write("\n");
}

// The old name is copied before closing, because the returned pointer need not stay valid across
// close and open. If the new name fails, it tries to reopen the old one and reports which of the
// three outcomes happened.
const char* reopen_log(const char* name) {
  const std::string previous = logfile_name() ? logfile_name() : "";
  if (logfile_is_open()) logfile_close();
  if (logfile_open(name)) return "Debug logfile changed.\n";
  if (previous.empty()) return "Unable to open logfile.  Please try again with a different name/path.\n";
  if (logfile_open(previous.c_str())) return "Unable to open new logfile, old logfile not changed.\n";
  return "Unable to open new logfile, and could not re-open old logfile.  No logfile currently set.\n";
}

// Used when the name is not plain. The open log is left untouched, and the message depends only on
// whether a name is set.
const char* refused_name_result() {
  return logfile_name() ? "Unable to open new logfile, old logfile not changed.\n"
                        : "Unable to open logfile.  Please try again with a different name/path.\n";
}

}  // namespace

void debug_level_command(process_command_target& target, const char* argument) {
  if (argument) {
    const int old_level = log_level.load();
    // atoi turns non-numeric text into 0, so "//debuglevel x" sets the level to 0.
    log_level = std::atoi(argument);  // any integer, as typed
    char line[80];
    std::snprintf(line, sizeof line, "Debug level changed from %d to %d.\n", old_level, log_level.load());
    target.main_display_write("\n");
    target.main_display_write(line);
    target.main_display_write("\n");
  } else {
    write_debug_status(target);
    target.main_display_write("\n");
    target.main_display_write("To change the debug level, you must give a number between 0 and 3.\n");
    target.main_display_write("\n");
  }
  target.main_display_refresh();
}

void debug_filename_command(process_command_target& target, const char* argument) {
  if (!argument) {
    write_debug_status(target);
    target.main_display_write("\n");
    target.main_display_write("You must give a filename to change the debug file.\n");
    target.main_display_write("\n");
  } else {
    // Only a name that vexa_plain_file_name accepts reaches reopen_log.
    const char* result = vexa_plain_file_name(argument) ? reopen_log(argument) : refused_name_result();
    target.main_display_write("\n");
    target.main_display_write(result);
    target.main_display_write("\n");
  }
  target.main_display_refresh();
}
