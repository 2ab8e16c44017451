// A program clock the tests move by hand, installed for the life of the
// object. Wall and tick time agree, so the program's clock never slews; the
// value is atomic because name-lookup threads read the clock too.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/vexa_clock.h"

class moved_clock {
 public:
  moved_clock() {
    now_ms() = 1700000000000LL;
    clock_set_source(&kSource);
  }
  ~moved_clock() { clock_set_source(nullptr); }
  moved_clock(const moved_clock&) = delete;
  moved_clock& operator=(const moved_clock&) = delete;

  void advance(int64_t ms) { now_ms() += ms; }

 private:
  static std::atomic<int64_t>& now_ms() {
    static std::atomic<int64_t> value{0};
    return value;
  }
  static int64_t wall_seconds() { return now_ms() / 1000; }
  static int64_t tick_ms() { return now_ms(); }
  static constexpr vexa_clock_source kSource{wall_seconds, tick_ms};
};
