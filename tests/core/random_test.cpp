/*
 * Checks the process-wide random functions and vexa_random_generator draw for draw against
 * reference_mwc from test support. The comparisons cover raw words, ranges, unit doubles, base32
 * and base36 text, and reset, mixing and reseeding. After random_reset, both sources start from
 * the same state, and every form of draw advances that one sequence. Other tests check value
 * bounds, alphabet coverage, and that concurrent draws neither repeat nor skip words.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/vexa_random.h"
#include "core/vexa_random_generator.h"
#include "core/vexa_string_buffer.h"
#include "tests/support/reference_mwc.h"

namespace {

std::vector<uint32_t> draw(int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random_next());
  return values;
}

TEST(Random, EveryFormFollowsTheGeneratorFromTheStartingState) {
  random_reset();
  reference_mwc ref;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(random_next(), ref.next()) << "draw " << i;
  // Each random_range call must consume and map words exactly as the reference does, up to n =
  // INT_MAX.
  for (int n : {1, 2, 6, 36, 10000, 10001, 1000000, INT_MAX}) {
    EXPECT_EQ(random_range(n), ref.range(n)) << "n " << n;
  }
  // The top 31 bits are divided by 2^31, so even a word of 0xffffffff gives 2147483647 /
  // 2147483648, below 1.
  EXPECT_EQ(random_unit(), (ref.next() >> 1) / 2147483648.0);

  vexa_string_buffer b32;
  b32.append(">");
  random_base32(b32, 5);
  std::string expected32 = ">";
  // The top 5 bits of each word pick one of the 32 characters.
  for (int i = 0; i < 5; ++i) expected32 += "0123456789abcdefghijklmnopqrstuv"[ref.next() >> 27];
  EXPECT_EQ(b32.text(), expected32);

  vexa_string_buffer b36;
  random_base36(b36, 5);
  // A count of 0 appends nothing to the buffer.
  random_base36(b36, 0);
  std::string expected36;
  for (int i = 0; i < 5; ++i) {
    // The top 16 bits are scaled to 0 to 35: for example, 0x8000 * 36 >> 16 = 18, which is 'i'.
    const uint32_t v = ((ref.next() >> 16) * 36) >> 16;
    char c = v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
    // h, j and s become i, k and t, so those three never appear and i, k and t each come up twice
    // as often.
    if (c == 'h' || c == 'j' || c == 's') ++c;
    expected36 += c;
  }
  EXPECT_EQ(b36.text(), expected36);
}

// Reset restores the same 16 draws. Mixing in any value, 0 included, must follow the reference and
// move the sequence away from the start. Reseeding must differ both from the start and from an
// earlier reseed.
TEST(Random, ResetRestoresTheStartAndMixingChangesIt) {
  random_reset();
  const std::vector<uint32_t> start = draw(16);
  random_reset();
  EXPECT_EQ(draw(16), start);

  for (uint64_t value : {uint64_t{0}, uint64_t{1}, uint64_t{0x0123456789abcdefull}, UINT64_MAX}) {
    random_reset();
    random_mix_in(value);
    reference_mwc ref;
    ref.mix_in(value);
    std::vector<uint32_t> expected;
    for (int i = 0; i < 16; ++i) expected.push_back(ref.next());
    EXPECT_EQ(draw(16), expected) << "value " << value;
    EXPECT_NE(expected, start);
  }

  random_reset();
  random_reseed();
  const std::vector<uint32_t> reseeded = draw(16);
  EXPECT_NE(reseeded, start);
  random_reset();
  random_reseed();
  EXPECT_NE(draw(16), reseeded) << "the time mixed in differs between reseeds";
}

// A private generator starts where the process-wide one starts after a reset, and draws from the
// process-wide one do not move it.
TEST(Random, PrivateGeneratorsFollowTheirOwnState) {
  random_reset();
  vexa_random_generator own;
  reference_mwc ref;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(own.next(), ref.next()) << "draw " << i;
    random_next();  // the process-wide one moves on by itself
  }

  for (uint32_t value : {0u, 5u, 1097233u, 0xffffffffu}) {
    // Drawing before reset shows that reset discards any earlier steps.
    own.next();
    own.reset();
    own.mix(value);
    reference_mwc expected;
    expected.mix(value);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(own.next(), expected.next()) << "value " << value << " draw " << i;
  }

  own.reset();
  own.mix_in(0x0123456789abcdefull);
  reference_mwc expected;
  expected.mix_in(0x0123456789abcdefull);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(own.next(), expected.next()) << "draw " << i;
}

// random_range(n) stays within 1 to n, and n of 0 or less gives only 1. The all_seen cases require
// every value to appear, and are used only where the draw count makes that practical.
TEST(Random, RangesStayInsideAndReachEveryValue) {
  random_reset();
  random_reseed();
  struct range_case {
    int n;
    int draws;
    bool all_seen;
  };
  for (const range_case c : {range_case{1, 1000, true}, range_case{6, 6000, true}, range_case{100, 20000, true},
                             range_case{12345, 20000, false}, range_case{INT_MAX, 20000, false},
                             range_case{0, 100, true}, range_case{-5, 100, true}}) {
    std::set<int> seen;
    for (int i = 0; i < c.draws; ++i) {
      const int v = random_range(c.n);
      ASSERT_GE(v, 1) << "n " << c.n;
      ASSERT_LE(v, std::max(c.n, 1)) << "n " << c.n;
      seen.insert(v);
    }
    if (c.all_seen) {
      EXPECT_EQ(static_cast<int>(seen.size()), std::max(c.n, 1)) << "n " << c.n;
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const double u = random_unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

// 5000 characters must stay inside each alphabet and use all of it.
TEST(Random, TextFormsUseTheirAlphabetsAndReachEveryCharacter) {
  random_reseed();
  struct alphabet_case {
    void (*fill)(vexa_string_buffer_base&, int);
    std::string alphabet;
  };
  const alphabet_case cases[] = {
      {random_base32, "0123456789abcdefghijklmnopqrstuv"},
      {random_base36, "0123456789abcdefgiklmnopqrtuvwxyz"},  // no h, j or s
  };
  for (const auto& c : cases) {
    vexa_string_buffer text;
    c.fill(text, 5000);
    ASSERT_EQ(text.length(), 5000);
    const std::string s = text.text();
    EXPECT_EQ(s.find_first_not_of(c.alphabet), std::string::npos) << s;
    EXPECT_EQ(std::set<char>(s.begin(), s.end()), std::set<char>(c.alphabet.begin(), c.alphabet.end()));
  }
}

TEST(Random, ConcurrentDrawsShareOneSequenceWithoutLosingSteps) {
  // Unguarded, simultaneous steps repeat or skip words; a few rounds make
  // an overlap all but certain.
  constexpr int kThreads = 2;
  // Four rounds of 100000 draws per thread make an overlap between the threads' draws likely.
  constexpr int kEach = 100000;
  for (int round = 0; round < 4; ++round) {
    random_reset();
    // The single-threaded sequence from the same reset is the expected set of words.
    std::vector<uint32_t> expected = draw(kThreads * kEach);
    random_reset();
    std::vector<std::vector<uint32_t>> got(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&got, &ready, t] {
        // The counter acts as a start barrier, so the threads begin drawing together.
        ++ready;
        while (ready < kThreads) std::this_thread::yield();
        got[t] = draw(kEach);
      });
    }
    for (auto& thread : threads) thread.join();
    std::vector<uint32_t> all;
    for (const auto& part : got) all.insert(all.end(), part.begin(), part.end());
    // Both sides are sorted and compared as multisets: the threads may interleave in any order,
    // but no word may be lost or repeated.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(all == expected) << "round " << round;
  }
}

}  // namespace
