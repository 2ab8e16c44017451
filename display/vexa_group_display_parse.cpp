// One line of a "group" tag: six numbers (health, mana and movement, each
// value then maximum) and a name. Every field ends at the line's end, so a
// short line never takes numbers or a name from the line after it.
#include <cstddef>

#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"
#include "display/vexa_group_display.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_line(char c) { return c == '\0' || c == '\n'; }
bool ends_compact_name(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// The next word of the same line, or the line's end.
const char* next_word_in_line(const char* p) {
  while (!ends_line(*p) && !is_blank(*p)) ++p;
  while (is_blank(*p)) ++p;
  return p;
}

// A compact name runs to the line's end or to a closing '-' or '.' there;
// the same characters elsewhere belong to the name.
size_t compact_name_length(const char* name) {
  const char* p = name;
  while (!ends_compact_name(*p)) {
    if ((*p == '-' || *p == '.') && ends_compact_name(p[1])) break;
    ++p;
  }
  return static_cast<size_t>(p - name);
}

size_t full_name_length(const char* name) {
  const char* p = name;
  while (!ends_line(*p)) ++p;
  return static_cast<size_t>(p - name);
}

}  // namespace

int vexa_group_display::parse_update_line(const char* text, vexa_group_member& member) {
  if (!text || !*text) return 0;
  int* const fields[] = {&member.hp, &member.hp_max, &member.mana, &member.mana_max, &member.move, &member.move_max};
  const char* p = text;
  for (int offset = 0; offset < 6; ++offset) {
    // The number is read with strtol and saturated, so no digit run overflows.
    if (!parse_int_arg(p, fields[offset])) {
      if (log_level > 1) log_printf("vexa_group_display::parse_update_line() - bad value at offset %d.\n", offset);
      return 0;
    }
    p = next_word_in_line(p);
  }
  size_t length;
  if (*p == '-' || *p == '.') {
    member.kind = *p == '-' ? vexa_group_member::compact_second : vexa_group_member::compact;
    ++p;
    length = compact_name_length(p);
  } else {
    // A line that ends after its numbers gives a member without a name.
    member.kind = vexa_group_member::full;
    length = full_name_length(p);
  }
  member.name.assign(p, length < kMaxNameLength ? length : static_cast<size_t>(kMaxNameLength));
  return 1;
}
