/*
 * Keeps one process-wide list of event lines in order, echoing each to standard output at once
 * when print is set.
 */
#include "tools/reference_server/reference_transcript.h"

#include <cstdio>

reference_transcript& reference_transcript::instance() {
  static reference_transcript transcript;
  return transcript;
}

void reference_transcript::add(const std::string& line) {
  lines.push_back(line);
  if (print) {
    printf("%s\n", line.c_str());
    fflush(stdout);
  }
}

std::string reference_transcript::escaped(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    // Backslash is escaped too, so text such as \x41 cannot be mistaken for an escaped byte; a tab
    // becomes \x09.
    if (c >= 32 && c < 127 && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char code[8];
      snprintf(code, sizeof(code), "\\x%02X", c);
      text += code;
    }
  }
  return text;
}
