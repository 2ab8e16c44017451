/*
 * Converts between wide strings and UTF-8: wide_to_utf8 checks each unit with valid_code_point and
 * then encodes it, and utf8_to_wide decodes with utf8_next.
 */
#include "core/utf8_wide.h"

#include "core/utf8_ascii.h"

namespace {

// Code points past Unicode, and lone surrogates, become the replacement
// character so that the output is always valid UTF-8.
unsigned int valid_code_point(unsigned int c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  return c;
}

// Writes one to four bytes; for example 0xE9 is below 0x800 and gives 0xC3 0xA9.
int encode(unsigned int c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace

std::string wide_to_utf8(const std::wstring& text, size_t max_bytes) {
  std::string out;
  char bytes[4];
  for (wchar_t w : text) {
    const int n = encode(valid_code_point(static_cast<unsigned int>(w)), bytes);
    // The first character that would not fit ends the output; a max_bytes of 0 gives an empty
    // string.
    if (out.size() + static_cast<size_t>(n) > max_bytes) break;
    out.append(bytes, static_cast<size_t>(n));
  }
  return out;
}

std::wstring utf8_to_wide(const std::string& text) {
  std::wstring out;
  const char* p = text.c_str();
  unsigned int code = 0;
  while ((p = utf8_next(p, &code)) != nullptr && code != 0) out.push_back(static_cast<wchar_t>(code));
  return out;
}
