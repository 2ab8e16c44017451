/*
 * Wraps one shared generator behind a mutex and turns its 32-bit draws into ranges, unit fractions
 * and base-32 or base-36 text. Reseeding mixes clock readings into the same state.
 */
#include "core/vexa_random.h"

#include <time.h>

#include <mutex>

#include "core/vexa_clock.h"
#include "core/vexa_random_generator.h"
#include "core/vexa_string_buffer.h"

namespace {

// The updater thread draws numbers too, so every use of the state is locked.
std::mutex state_lock;
vexa_random_generator generator;

uint64_t monotonic_tick() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Nanoseconds since an arbitrary start: seconds times 10^9 plus the nanosecond part.
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

uint32_t random_next() {
  std::lock_guard<std::mutex> guard(state_lock);
  return generator.next();
}

int random_range(int n) {
  if (n < 1) return 1;
  std::lock_guard<std::mutex> guard(state_lock);
  // Scales the top 16 bits to 0..n-1 without division. For n 6 and top bits 65535, 6 times 65535
  // shifted right 16 is 5, so the result is 6.
  if (n <= 10000) {
    const uint64_t r = generator.next();
    return 1 + static_cast<int>((static_cast<uint64_t>(n) * (r >> 16)) >> 16);
  }
  // Larger ranges need more than 16 bits, so two draws make one 32-bit value. Scaling it by n over
  // 2^32 stays below n.
  const uint32_t r1 = generator.next();
  const uint32_t r2 = generator.next();
  const double mixed = static_cast<double>((r1 >> 16) ^ r2);
  return 1 + static_cast<int>(static_cast<double>(n) * mixed / 4294967296.0);
}

double random_unit() {
  std::lock_guard<std::mutex> guard(state_lock);
  // Dropping the low bit leaves 0..2^31-1, so dividing by 2^31 never reaches 1.
  return static_cast<double>(generator.next() >> 1) / 2147483648.0;
}

void random_base32(vexa_string_buffer_base& buffer, int count) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::lock_guard<std::mutex> guard(state_lock);
  // The top five bits pick one of the 32 digits.
  for (int i = 0; i < count; ++i) buffer.append_char(kDigits[generator.next() >> 27]);
}

void random_base36(vexa_string_buffer_base& buffer, int count) {
  static constexpr char kDigits[] = "0123456789abcdefgiikklmnopqrttuvwxyz";
  std::lock_guard<std::mutex> guard(state_lock);
  // Scales the top 16 bits to 0..35: 32768 times 36, shifted right 16, gives 18.
  for (int i = 0; i < count; ++i) buffer.append_char(kDigits[((generator.next() >> 16) * 36) >> 16]);
}

void random_reseed() {
  random_mix_in(clock_us());
  random_mix_in(monotonic_tick());
}

void random_mix_in(uint64_t value) {
  std::lock_guard<std::mutex> guard(state_lock);
  generator.mix_in(value);
}

void random_reset() {
  std::lock_guard<std::mutex> guard(state_lock);
  generator.reset();
}
