// The automap's own texture and road generator: the 15-bit linear
// congruential generator of the classic C run-time libraries, which the
// server's map designers drew with. Private to the automap so that drawing
// a map never disturbs, nor depends on, any other random numbers.
#pragma once

#include <cstdint>

class vexa_automap_rand {
 public:
  explicit vexa_automap_rand(uint32_t seed) : state_(seed) {}

  // 0..32767.
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fff);
  }

 private:
  uint32_t state_;
};
