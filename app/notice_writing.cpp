#include "app/notice_writing.h"

#include "app/process_command.h"

void begin_notice(process_command_target& target) {
  target.main_display_scroll_to_end();
  target.main_display_reset_attrs();
  target.main_display_write("\n");
}

void write_lines(process_command_target& target, std::initializer_list<const char*> lines) {
  for (const char* line : lines) target.main_display_write(line);
}
