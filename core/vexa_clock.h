// The program's clock: wall-clock milliseconds since the Unix epoch that
// never decrease, and slew towards the wall clock instead of jumping.
#pragma once

#include <cstdint>

uint64_t clock_ms();
uint64_t clock_seconds();  // clock_ms() / 1000
uint64_t clock_us();       // clock_ms() * 1000

// Where the clock reads time: the wall clock in seconds and a monotonic
// millisecond counter. Tests install their own to drive the clock; a null
// source restores the system's. Installing a source starts the clock afresh.
struct vexa_clock_source {
  int64_t (*wall_seconds)();
  int64_t (*tick_ms)();
};
void clock_set_source(const vexa_clock_source* source);
