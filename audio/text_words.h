// Stepping over blanks (spaces and tabs) and words in the server's lines.
#pragma once

inline const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

inline const char* skip_word(const char* p) {
  while (*p && *p != ' ' && *p != '\t') ++p;
  return p;
}
