/*
 * Rejects null, empty, "." and "..", and any slash or backslash.
 */
#include "core/vexa_plain_file_name.h"

#include <cstring>

bool vexa_plain_file_name(const char* name) {
  return name && *name && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && !std::strpbrk(name, "/\\");
}
