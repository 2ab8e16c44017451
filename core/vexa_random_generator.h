// One lag-8 multiply-with-carry generator (multiplier 809430660) with its own
// state. The process-wide random functions share one; drawing code that must
// repeat the same numbers keeps a private one.
#pragma once

#include <cstdint>

class vexa_random_generator {
 public:
  // One step; its result is the new state word.
  uint32_t next();
  // Restores the fixed starting state.
  void reset();
  // The value as sixteen bytes (its own in the low ones, the rest zero), each
  // XORed in as a short linear congruential run; then eight steps.
  void mix_in(uint64_t value);
  // One run of that kind started at the whole value; then eight steps.
  void mix(uint32_t value);

 private:
  static constexpr int kLag = 8;

  void xor_run(uint32_t start);

  // The fixed starting state; any values serve, the process reseeds.
  int index_ = 0;
  uint32_t words_[kLag] = {0x2f6b1c93u, 0x8d04e5a7u, 0x5c3a9f21u, 0xe1927b4du,
                           0x36c8d05fu, 0xa47e3b19u, 0x7b15c6e2u, 0xc9f0824bu};
  uint32_t carry_ = 362436u;
};
