#include "core/vexa_random.h"

#include <time.h>

#include <mutex>

#include "core/vexa_clock.h"
#include "core/vexa_string_buffer.h"

namespace {

constexpr uint64_t kMultiplier = 809430660u;
constexpr int kLag = 8;

struct generator_state {
  int index;
  uint32_t words[kLag];
  uint32_t carry;
};

constexpr generator_state kStartState = {
    0,
    {0x2f6b1c93u, 0x8d04e5a7u, 0x5c3a9f21u, 0xe1927b4du, 0x36c8d05fu, 0xa47e3b19u, 0x7b15c6e2u, 0xc9f0824bu},
    362436u,
};

// The updater thread draws numbers too, so every use of the state is locked.
std::mutex state_lock;
generator_state state = kStartState;

uint32_t step() {
  const uint64_t v = kMultiplier * state.words[state.index] + state.carry;
  state.carry = static_cast<uint32_t>(v >> 32);
  state.words[state.index] = static_cast<uint32_t>(v);
  const uint32_t result = state.words[state.index];
  state.index = (state.index + 1) % kLag;
  return result;
}

void mix_in(uint64_t value) {
  for (int byte = 0; byte < 16; ++byte) {
    // The value fills the low bytes of sixteen; the rest are zero.
    uint32_t x = byte < 8 ? static_cast<uint32_t>((value >> (8 * byte)) & 0xff) : 0;
    for (uint32_t& word : state.words) {
      x = 1664525u * x + 1013904223u;
      word ^= x;
    }
  }
  for (int i = 0; i < kLag; ++i) step();
}

uint64_t monotonic_tick() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

uint32_t random_next() {
  std::lock_guard<std::mutex> guard(state_lock);
  return step();
}

int random_range(int n) {
  if (n < 1) return 1;
  std::lock_guard<std::mutex> guard(state_lock);
  if (n <= 10000) {
    const uint64_t r = step();
    return 1 + static_cast<int>((static_cast<uint64_t>(n) * (r >> 16)) >> 16);
  }
  const uint32_t r1 = step();
  const uint32_t r2 = step();
  const double mixed = static_cast<double>((r1 >> 16) ^ r2);
  return 1 + static_cast<int>(static_cast<double>(n) * mixed / 4294967296.0);
}

double random_unit() {
  std::lock_guard<std::mutex> guard(state_lock);
  return static_cast<double>(step() >> 1) / 2147483648.0;
}

void random_base32(vexa_string_buffer_base& buffer, int count) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::lock_guard<std::mutex> guard(state_lock);
  for (int i = 0; i < count; ++i) buffer.append_char(kDigits[step() >> 27]);
}

void random_base36(vexa_string_buffer_base& buffer, int count) {
  static constexpr char kDigits[] = "0123456789abcdefgiikklmnopqrttuvwxyz";
  std::lock_guard<std::mutex> guard(state_lock);
  for (int i = 0; i < count; ++i) buffer.append_char(kDigits[((step() >> 16) * 36) >> 16]);
}

void random_reseed() {
  random_mix_in(clock_us());
  random_mix_in(monotonic_tick());
}

void random_mix_in(uint64_t value) {
  std::lock_guard<std::mutex> guard(state_lock);
  mix_in(value);
}

void random_reset() {
  std::lock_guard<std::mutex> guard(state_lock);
  state = kStartState;
}
