#include "speech/speech_text.h"

#include "core/utf8_wide.h"

namespace {

// Letters and digits; past Latin-1's symbols anything but box drawing and
// block shapes may be a letter.
bool says_something(unsigned int c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2500 && c <= 0x259F);
}

}  // namespace

std::string speakable_text(const std::string& line) {
  const std::wstring wide = utf8_to_wide(line);
  std::wstring kept;
  bool something = false;
  for (wchar_t w : wide) {
    const unsigned int c = static_cast<unsigned int>(w);
    // Control characters (an escape, a tab, a line feed) part words as a
    // blank does.
    const bool blank = c <= ' ' || (c >= 0x7F && c <= 0xA0);
    if (blank) {
      if (!kept.empty() && kept.back() != L' ') kept.push_back(L' ');
      continue;
    }
    something = something || says_something(c);
    kept.push_back(w);
  }
  if (!something) return std::string();
  if (kept.back() == L' ') kept.pop_back();
  return wide_to_utf8(kept, kept.size() * 4);
}
