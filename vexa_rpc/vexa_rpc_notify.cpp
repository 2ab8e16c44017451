/*
 * Formats printf-style arguments into a 1024-byte buffer, truncating longer text, and passes the
 * result on with the flags and module.
 */
#include "vexa_rpc/vexa_rpc_notify.h"

#include <cstdarg>
#include <cstdio>

#include "core/library_code_notify.h"

void rpc_notifyf(int flags, int module, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  library_code_notify(text, flags, module);
}
