// Tests that need a program of someone else (a real server, protoc) skip
// when it is missing on a developer's machine. The project's test command
// installs those programs and sets TOLVIK_REQUIRE_PROGRAMS=1, so that there
// a missing one fails the test instead of passing unnoticed as a skip.
#pragma once

#include <gtest/gtest.h>

bool missing_programs_fail();

// In a test body: skip, or fail under the test command, unless present.
#define TOLVIK_REQUIRE_PROGRAM(present, what)                                   \
  do {                                                                          \
    if (!(present)) {                                                           \
      if (missing_programs_fail()) FAIL() << (what) << " (required here)";      \
      GTEST_SKIP() << (what);                                                   \
    }                                                                           \
  } while (0)
