/*
 * Computes the reflected CRC-32 with eight lookup tables built at compile time: the main loop
 * folds eight bytes per step, and a byte-at-a-time loop handles what is left. crc32_update inverts
 * the value on entry and on exit, which lets crc32 start from 0 and lets pieces chain.
 */
#include "core/vexa_crc32.h"

#include <array>

#include "core/library_code_notify.h"

namespace {

// Eight tables, so that the main loop takes eight bytes per step. They are
// computed by the compiler, so no thread ever sees them half built.
using crc_tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr crc_tables make_tables() {
  crc_tables t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[0][i] = c;
  }
  for (size_t s = 1; s < t.size(); ++s) {
    // t[s][i] is the table-0 step applied to t[s-1][i], which lets one step of the main loop cover
    // eight bytes at once.
    for (size_t i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xff];
  }
  return t;
}

constexpr crc_tables kTables = make_tables();

}  // namespace

uint32_t crc32_update(uint32_t crc, const void* data, size_t n) {
  if (!data) {
    if (n) library_code_notify("Error in crc32(), NULL data.", VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE);
    return crc;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  crc = ~crc;
  for (; n >= 8; n -= 8, p += 8) {
    // Only the first four bytes are combined with crc, read in little-endian order; the other four
    // bytes index their tables directly.
    const uint32_t low = crc ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
    crc = kTables[7][low & 0xff] ^ kTables[6][(low >> 8) & 0xff] ^ kTables[5][(low >> 16) & 0xff] ^
          kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
  }
  // Takes the remaining 0 to 7 bytes one at a time; for example, n = 13 gives one eight-byte step
  // and five single steps.
  for (; n > 0; --n, ++p) crc = (crc >> 8) ^ kTables[0][(crc ^ *p) & 0xff];
  return ~crc;
}

uint32_t crc32(const void* data, size_t n) { return crc32_update(0, data, n); }
