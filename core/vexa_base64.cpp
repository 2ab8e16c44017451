/*
 * Encodes bytes three at a time as four alphabet characters into a string buffer, and decodes by
 * shifting six bits per character into a small accumulator that gives a byte whenever eight bits
 * have gathered.
 */
#include "core/vexa_base64.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six-bit value of each character; characters outside the alphabet are 0.
struct decode_table {
  uint8_t value[256];
  // value() zeroes every entry first, so bytes outside the alphabet decode as 0, the value of "A".
  constexpr decode_table() : value() {
    for (int i = 0; i < 64; ++i) value[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
  }
};

constexpr decode_table kDecode;

void report(const char* text) { library_code_notify(text, VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE); }

}  // namespace

int base64_encode(vexa_string_buffer_base& buffer, const void* data, int n) {
  if (n < 0 || (!data && n > 0)) {
    report(n < 0 ? "Error in base64_encode(), negative size." : "Error in base64_encode(), NULL data.");
    return 0;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  // wanted is the length a full encoding would reach: for n = 4 it adds 4 * 2 = 8 characters.
  const long long wanted = buffer.length() + 4LL * ((n + 2LL) / 3);
  // No new group is started once the buffer is at capacity.
  for (int i = 0; i < n && buffer.length() < buffer.capacity(); i += 3) {
    const int count = n - i < 3 ? n - i : 3;
    const uint32_t group = uint32_t{p[i]} << 16 | (count > 1 ? uint32_t{p[i + 1]} << 8 : 0) |
                           (count > 2 ? uint32_t{p[i + 2]} : 0);
    buffer.append_char(kAlphabet[(group >> 18) & 63]);
    buffer.append_char(kAlphabet[(group >> 12) & 63]);
    // A last group of one byte ends in two "=", a last group of two bytes in one.
    buffer.append_char(count > 1 ? kAlphabet[(group >> 6) & 63] : '=');
    buffer.append_char(count > 2 ? kAlphabet[group & 63] : '=');
  }
  return buffer.length() == wanted ? 1 : 0;
}

int base64_encode_text(vexa_string_buffer_base& buffer, const char* text) {
  if (!text) {
    report("Error in base64_encode_text(), NULL text.");
    return 0;
  }
  const size_t length = strlen(text);
  if (length > INT_MAX) {
    report("Error in base64_encode_text(), text too long.");
    return 0;
  }
  return base64_encode(buffer, text, static_cast<int>(length));
}

int base64_decode(void* dest, int size, const char* text) {
  if (!text || (!dest && size > 0)) {
    report(text ? "Error in base64_decode(), NULL dest." : "Error in base64_decode(), NULL text.");
    return 0;
  }
  auto* out = static_cast<uint8_t*>(dest);
  int written = 0;
  int bits = 0;
  uint32_t pending = 0;
  for (const char* c = text; *c && *c != '='; ++c) {
    // Checked before every character, even one that adds no byte, so a full dest refuses the rest
    // of the text.
    if (written >= size) return 0;
    // Fewer than eight bits stay pending after each byte, so fourteen bits hold them; for "TWE"
    // the output is 77, then 97.
    pending = (pending << 6 | kDecode.value[static_cast<uint8_t>(*c)]) & 0x3fff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[written++] = static_cast<uint8_t>(pending >> bits);
    }
  }
  return written;
}
