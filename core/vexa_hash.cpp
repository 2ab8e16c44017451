/*
 * Mixes bytes one at a time into a 32-bit state, then scrambles that state once at the end.
 * hash_bytes puts the length into the seed. hash_string feeds its length in after the characters,
 * because the length is known only once the text has been walked.
 */
#include "core/vexa_hash.h"

namespace {

constexpr uint32_t kSeed = 0x5D3B915Du;

inline uint32_t step(uint32_t h, uint8_t b) {
  h += b;
  h += h << 10;
  h ^= h >> 6;
  return h;
}

inline uint32_t finish(uint32_t h) {
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

}  // namespace

uint32_t hash_bytes(const void* data, size_t n) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint32_t h = static_cast<uint32_t>(n) + kSeed;
  for (size_t i = 0; i < n; ++i) h = step(h, bytes[i]);
  return finish(h);
}

uint32_t hash_string(const char* text) {
  uint32_t h = kSeed;
  uint32_t length = 0;
  if (text) {
    for (; text[length]; ++length) h = step(h, static_cast<uint8_t>(text[length]));
  }
  for (int shift = 0; shift < 32; shift += 8) h = step(h, static_cast<uint8_t>(length >> shift));
  return finish(h);
}
