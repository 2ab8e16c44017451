/*
 * Decides whether a missing required program fails the test or skips it.
 */
#include "tests/support/required_program.h"

#include <cstdlib>
#include <cstring>

bool missing_programs_fail() {
  const char* value = std::getenv("TOLVIK_REQUIRE_PROGRAMS");
  // Only the exact text "1" counts; an unset variable or any other value means skip.
  return value && std::strcmp(value, "1") == 0;
}
