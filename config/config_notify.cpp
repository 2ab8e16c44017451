/*
 * Joins the pieces into one buffer and sends it as a single configuration-directory module
 * notification.
 */
#include "config/config_notify.h"

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"

void config_notify(int flags, std::initializer_list<const char*> pieces) {
  vexa_string_buffer text;
  for (const char* piece : pieces) text.append(piece);
  library_code_notify(text.text(), flags, VEXA_MODULE_CLIENT_CONFIGDIR);
}
