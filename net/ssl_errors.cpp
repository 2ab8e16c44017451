/*
 * Thin wrappers over OpenSSL's per-thread error queue: empty it before a call, and drain it into
 * text after a failure.
 */
#include "net/ssl_errors.h"

#include <openssl/err.h>

void ssl_clear_errors() { ERR_clear_error(); }

void ssl_drain_errors(vexa_string_buffer_base& out) {
  int count = 0;
  unsigned long error;
  while ((error = ERR_get_error()) != 0) {
    char text[256];
    ERR_error_string_n(error, text, sizeof(text));
    if (count++) out.append("; ");
    out.append(text);
  }
  if (!count) out.append("(no ssl error queued)");
}
