/*
 * Builds the "Error in" message for vexa_hash_slots and sends it to the core module's
 * notifications.
 */
#include "core/vexa_hash_slots.h"

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"

void vexa_hash_slots_report(const char* owner, const char* what, int flags) {
  vexa_string_buffer text;
  text.append("Error in ").append(owner).append(what);
  library_code_notify(text.text(), flags, VEXA_MODULE_CORE);
}
