// The program's random generator written out from its definition, for
// tests that check the generator and what is drawn from it.
#pragma once

#include <cstdint>

// Lag-8 multiply-with-carry, multiplier 809430660, from the fixed starting
// state.
struct reference_mwc {
  int index = 0;
  uint32_t words[8] = {0x2f6b1c93u, 0x8d04e5a7u, 0x5c3a9f21u, 0xe1927b4du,
                       0x36c8d05fu, 0xa47e3b19u, 0x7b15c6e2u, 0xc9f0824bu};
  uint32_t carry = 362436u;

  uint32_t next() {
    const uint64_t v = 809430660ull * words[index] + carry;
    carry = static_cast<uint32_t>(v >> 32);
    words[index] = static_cast<uint32_t>(v & 0xffffffffu);
    const uint32_t r = words[index];
    index = (index + 1) & 7;
    return r;
  }
  int range(int n) {
    if (n <= 10000) return 1 + static_cast<int>(static_cast<uint64_t>(n) * (next() >> 16) / 65536);
    const uint32_t r1 = next();
    const uint32_t r2 = next();
    return 1 + static_cast<int>(n * static_cast<double>((r1 >> 16) ^ r2) / 4294967296.0);
  }
  // Sixteen bytes, value in the low ones; each byte seeds an LCG whose eight
  // results go into the eight words in turn; then eight generator steps.
  void mix_in(uint64_t value) {
    for (int b = 0; b < 16; ++b) {
      uint32_t x = b < 8 ? static_cast<uint8_t>(value >> (8 * b)) : 0;
      for (int w = 0; w < 8; ++w) {
        x = x * 1664525u + 1013904223u;
        words[w] ^= x;
      }
    }
    for (int i = 0; i < 8; ++i) next();
  }
  // One LCG run started at the whole value, then eight steps.
  void mix(uint32_t value) {
    uint32_t x = value;
    for (int w = 0; w < 8; ++w) {
      x = x * 1664525u + 1013904223u;
      words[w] ^= x;
    }
    for (int i = 0; i < 8; ++i) next();
  }
};
