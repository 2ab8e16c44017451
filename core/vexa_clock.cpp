#include "core/vexa_clock.h"

#include <ctime>
#include <mutex>

namespace {

constexpr int64_t kSlewMs = 5;

int64_t system_wall_seconds() { return static_cast<int64_t>(time(nullptr)); }

int64_t system_tick_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

constexpr vexa_clock_source kSystemSource{system_wall_seconds, system_tick_ms};

// Reached from the main thread, the updater thread and the log on any
// thread; the lock keeps one thread's update from undoing another's.
struct clock_state {
  std::mutex lock;
  vexa_clock_source source = kSystemSource;
  bool started = false;
  int64_t offset = 0;
  uint64_t last = 0;
};

clock_state& state() {
  static clock_state the_state;
  return the_state;
}

}  // namespace

uint64_t clock_ms() {
  clock_state& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  const int64_t wall = s.source.wall_seconds();
  // A 64-bit monotonic counter does not wrap, so no wrap correction is needed.
  const int64_t tick = s.source.tick_ms();
  if (!s.started) {
    s.offset = wall * 1000 - tick + 500;
    s.started = true;
  }
  int64_t t = tick + s.offset;
  const int64_t t_seconds = t / 1000;
  if (t_seconds < wall) {
    s.offset += kSlewMs;
    t += kSlewMs;
  } else if (t_seconds > wall) {
    s.offset -= kSlewMs;
    t -= kSlewMs;
  }
  const uint64_t value = t < 0 ? 0 : static_cast<uint64_t>(t);
  if (value < s.last) return s.last;
  s.last = value;
  return value;
}

uint64_t clock_seconds() { return clock_ms() / 1000; }

uint64_t clock_us() { return clock_ms() * 1000; }

void clock_set_source(const vexa_clock_source* source) {
  clock_state& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  s.source = source ? *source : kSystemSource;
  s.started = false;
  s.offset = 0;
  s.last = 0;
}
