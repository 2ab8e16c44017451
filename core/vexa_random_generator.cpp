/*
 * Each step multiplies the current word by the multiplier and adds the carry. The low half becomes
 * the new word and the high half the next carry, moving round the eight words in turn.
 */
#include "core/vexa_random_generator.h"

namespace {

constexpr uint64_t kMultiplier = 809430660u;

}  // namespace

uint32_t vexa_random_generator::next() {
  const uint64_t v = kMultiplier * words_[index_] + carry_;
  carry_ = static_cast<uint32_t>(v >> 32);
  words_[index_] = static_cast<uint32_t>(v);
  const uint32_t result = words_[index_];
  index_ = (index_ + 1) % kLag;
  return result;
}

// Assigning a fresh object restores every member initializer, including index and carry.
void vexa_random_generator::reset() { *this = vexa_random_generator(); }

// XORs each of the eight state words with the next value of a linear congruential sequence begun
// at start.
void vexa_random_generator::xor_run(uint32_t start) {
  uint32_t x = start;
  for (uint32_t& word : words_) {
    x = 1664525u * x + 1013904223u;
    word ^= x;
  }
}

void vexa_random_generator::mix_in(uint64_t value) {
  for (int byte = 0; byte < 16; ++byte) {
    xor_run(byte < 8 ? static_cast<uint32_t>((value >> (8 * byte)) & 0xff) : 0);
  }
  // Eight steps touch every word once, since the index goes round all eight.
  for (int i = 0; i < kLag; ++i) next();
}

void vexa_random_generator::mix(uint32_t value) {
  xor_run(value);
  for (int i = 0; i < kLag; ++i) next();
}
