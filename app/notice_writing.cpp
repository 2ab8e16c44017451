/*
 * Writes the start of a client notice and its lines to the main display, and words the notice
 * shown when settings could not be saved.
 */
#include "app/notice_writing.h"

#include "app/process_command.h"

void begin_notice(process_command_target& target) {
  target.main_display_scroll_to_end();
  target.main_display_reset_attrs();
  target.main_display_write("\n");
}

// Each string is written as given, so any line ends must be inside the strings.
void write_lines(process_command_target& target, std::initializer_list<const char*> lines) {
  for (const char* line : lines) target.main_display_write(line);
}

std::string settings_not_saved_notice(const char* character, const char* failure) {
  return std::string("Your settings for ") + character + " could not be saved: " + failure +
         ".\nThey stay as you set them while the client runs; it tries again every five minutes and when you quit.";
}
