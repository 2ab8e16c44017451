/*
 * Checks and reshapes sound names from the server before they become file paths.
 * sound_name_is_safe walks the name one slash-separated segment at a time, and the other two
 * helpers return copies that either lower the ASCII letters or mask the control bytes.
 */
#include "audio/vexa_sound_name.h"

namespace {

bool is_control(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // Bytes from 0x80 upward are not control bytes here, so they pass.
  return u < 0x20 || u == 0x7f;
}

}  // namespace

int sound_name_is_safe(const std::string& name) {
  if (name.empty() || name.size() > static_cast<size_t>(kMaxSoundNameChars)) return 0;
  size_t start = 0;
  for (;;) {
    const size_t end = name.find('/', start);
    const std::string segment = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A leading, trailing or doubled slash makes an empty segment, so "/a", "a/" and "a//b" are
    // all refused.
    if (segment.empty() || segment == "." || segment == "..") return 0;
    for (char c : segment) {
      if (c == '\\' || is_control(c)) return 0;
    }
    if (end == std::string::npos) return 1;
    start = end + 1;
  }
}

std::string sound_name_lower_case(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string sound_name_printable(const std::string& name) {
  std::string shown = name.substr(0, static_cast<size_t>(kMaxSoundNameChars));
  for (char& c : shown) {
    if (is_control(c)) c = '?';
  }
  return shown;
}
