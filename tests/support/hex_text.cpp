/*
 * Turns n bytes into 2n lower-case hex digits, high nibble first, so byte 0xA7 gives "a7".
 */
#include "tests/support/hex_text.h"

#include <cstdint>

std::string hex_text(const void* data, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto* p = static_cast<const uint8_t*>(data);
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    text += kDigits[p[i] >> 4];
    text += kDigits[p[i] & 15];
  }
  return text;
}
