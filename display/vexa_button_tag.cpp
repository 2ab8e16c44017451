/*
 * Reads the integer after a prefix in a tag; 0 for a null, mismatched or unparsable tag.
 */
#include "display/vexa_button_tag.h"

#include <cstring>

#include "core/vexa_word_helpers.h"

int button_tag_number(const char* tag, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (!tag || std::strncmp(tag, prefix, n) != 0) return 0;
  int number = 0;
  return parse_int_arg(tag + n, &number) ? number : 0;
}
