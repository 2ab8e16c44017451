// A clock the RPC tests move by hand, installed for the life of the object.
// Wall and tick time agree, so the program's clock never slews.
#pragma once

#include <cstdint>

#include "core/vexa_clock.h"

class rpc_driven_clock {
 public:
  rpc_driven_clock() {
    tick_ms() = 0;
    static const vexa_clock_source source{wall_seconds, tick};
    clock_set_source(&source);
  }
  ~rpc_driven_clock() { clock_set_source(nullptr); }
  rpc_driven_clock(const rpc_driven_clock&) = delete;
  rpc_driven_clock& operator=(const rpc_driven_clock&) = delete;

  void advance(int64_t ms) { tick_ms() += ms; }

 private:
  static int64_t& tick_ms() {
    static int64_t now = 0;
    return now;
  }
  static int64_t wall_seconds() { return (1700000000500 + tick_ms()) / 1000; }
  static int64_t tick() { return tick_ms(); }
};
