/*
 * Builds the "vrk::function, what" message and passes it with the flags to the library notifier
 * under the RSA module.
 */
#include "vexa_rpc/vrk_report.h"

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"

void vrk_report(const char* function, const char* what, int flags) {
  vexa_string_buffer text;
  text.append("vrk::").append(function).append(", ").append(what);
  library_code_notify(text.text(), flags, VEXA_MODULE_RSALIB);
}
