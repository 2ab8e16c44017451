/*
 * Appends the local-time ctime text of a 64-bit second count to a string buffer, formatted by the
 * reentrant ctime_r into a stack buffer.
 */
#include "core/vexa_time_text.h"

#include <ctime>

#include "core/vexa_string_buffer.h"

void format_ctime(int64_t t, vexa_string_buffer_base& buffer) {
  const time_t when = static_cast<time_t>(t);
  char text[64];
  if (!ctime_r(&when, text)) {
    buffer.append("ctime_s() failed");
    return;
  }
  buffer.append_line(text);
}
