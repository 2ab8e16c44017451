/*
 * Decides whether a server-given character name can become a config file name, refusing empty,
 * overlong, path-changing and control-byte names.
 */
#include "config/character_name.h"

#include <cstring>

int character_name_is_safe(const char* name) {
  if (!name || !*name) return 0;
  if (strnlen(name, kMaxCharacterNameLength + 1) > static_cast<size_t>(kMaxCharacterNameLength)) return 0;
  if (strstr(name, "..")) return 0;
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '/' || c == '\\' || c < 32 || c == 127) return 0;
  }
  return 1;
}
