/*
 * Null data or a zero size returns without calling explicit_bzero.
 */
#include "core/secure_wipe.h"

#include <string.h>

void secure_wipe(void* data, size_t size) {
  if (data && size) explicit_bzero(data, size);
}
