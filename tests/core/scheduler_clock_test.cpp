/*
 * Tests the clock and the event scheduler against a driven time source whose wall seconds and tick
 * counter the tests set through two globals. driven_clock installs that source for its lifetime,
 * so a test keeps the object alive while it reads time or runs events. The clock tests check the
 * starting offset, the 5 ms per call slew, that readings never go down and that the real clock
 * stays monotonic across threads. The scheduler tests run events that log through the global
 * pointer `ran` or count in an atomic, and check run order, delays, posting from other threads and
 * freeing on destruction.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/vexa_clock.h"
#include "core/vexa_event_scheduler.h"

namespace {

// A driven clock: tests set the wall clock and the tick counter directly.
int64_t fake_wall = 0;
int64_t fake_tick = 0;
int64_t read_fake_wall() { return fake_wall; }
int64_t read_fake_tick() { return fake_tick; }

class driven_clock {
 public:
  driven_clock(int64_t wall, int64_t tick) {
    fake_wall = wall;
    fake_tick = tick;
    // The source is static so the pointer given to clock_set_source stays valid after the
    // constructor returns; its two functions read the globals, so later changes to fake_wall and
    // fake_tick show up on the next read.
    static const vexa_clock_source source{read_fake_wall, read_fake_tick};
    clock_set_source(&source);
  }
  // Removes the driven source when the object goes out of scope, so it is not left installed for
  // later tests.
  ~driven_clock() { clock_set_source(nullptr); }
};

TEST(Clock, StartsHalfASecondIntoTheWallSecondAndSlewsFiveMsPerCall) {
  driven_clock clock(1000, 50);
  // 1000 wall seconds are 1000000 ms, and the first reading sits 500 ms into that second: 1000500.
  EXPECT_EQ(clock_ms(), 1000500u);
  fake_tick += 1000;  // wall clock stayed behind: slew down by 5
  // 1000500 plus 1000 ticks is 1001500, and the 5 ms slew takes it to 1001495.
  EXPECT_EQ(clock_ms(), 1001495u);
  fake_wall = 1001;
  fake_tick += 100;  // 1001595 + (-5 offset) = 1001595 -> in second 1001, no slew
  EXPECT_EQ(clock_ms(), 1001595u);
  EXPECT_EQ(clock_seconds(), 1001u);
  // Neither fake value moves between these calls, so the microsecond reading equals the
  // millisecond reading times 1000.
  EXPECT_EQ(clock_us(), clock_ms() * 1000);
}

TEST(Clock, NeverDecreasesWhenTheWallClockIsSetBack) {
  driven_clock clock(5000, 0);
  uint64_t last = clock_ms();
  // With the wall clock about 4990 s behind, each of the 1000 readings, one tick apart, must still
  // be at least the one before it.
  fake_wall = 10;  // set back by hours
  for (int i = 0; i < 1000; ++i) {
    fake_tick += 1;
    const uint64_t now = clock_ms();
    EXPECT_GE(now, last);
    last = now;
  }
}

// Each of four threads compares only with its own previous reading; any drop in any thread sets
// the shared atomic flag.
TEST(Clock, RealClockIsMonotonicAcrossThreads) {
  std::atomic<bool> backwards{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&backwards] {
      // Starting at 0 means the first reading can never count as going backwards.
      uint64_t last = 0;
      for (int i = 0; i < 20000; ++i) {
        const uint64_t now = clock_ms();
        if (now < last) backwards = true;
        last = now;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_FALSE(backwards);
}

// record dereferences this without a check, so a test must point it at its log before any event
// runs and reset it afterwards.
std::vector<std::string>* ran = nullptr;
void record(const char* text, int i1, int i2) {
  // Each run is logged as text:i1:i2, with null text shown as (null), so the log shows which event
  // ran and in what order.
  ran->push_back(std::string(text ? text : "(null)") + ":" + std::to_string(i1) + ":" + std::to_string(i2));
}

TEST(EventScheduler, RunsDueEventsMostRecentFirstAndKeepsLaterOnes) {
  std::vector<std::string> log;
  ran = &log;
  driven_clock clock(100, 0);
  vexa_event_scheduler scheduler;
  scheduler.post_event(new vexa_event_c1_i1_i2(record, "first", 1, 2), 0);
  scheduler.post_event(new vexa_event_c1_i1_i2(record, "later", 3, 4), 5000);
  // Posted last with delay 0, yet it is expected first in the log: due events run most recent
  // first.
  scheduler.post_event(new vexa_event_c1_i1_i2(record, nullptr, 5, 6), 0);
  scheduler.run_due_events();
  EXPECT_EQ(log, (std::vector<std::string>{"(null):5:6", "first:1:2"}));
  // Running again adds nothing, because the two due events are gone and "later" is not yet due.
  scheduler.run_due_events();
  EXPECT_EQ(log.size(), 2u);
  // About 10 s on both the wall clock and the tick counter takes the clock past the 5000 delay
  // given to "later".
  fake_wall += 10;
  fake_tick += 10000;
  scheduler.run_due_events();
  EXPECT_EQ(log.back(), "later:3:4");
  ran = nullptr;
}

std::atomic<int> cross_thread_runs{0};
void count_run(const char*, int, int) { ++cross_thread_runs; }

TEST(EventScheduler, AcceptsPostsFromOtherThreadsAndFreesWhatNeverRan) {
  // The counter is a global atomic, so it is reset in case the test body runs more than once in
  // the process.
  cross_thread_runs = 0;
  {
    vexa_event_scheduler scheduler;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&scheduler] {
        for (int i = 0; i < 500; ++i) scheduler.post_event(new vexa_event_c1_i1_i2(count_run, "x", i, 0), 0);
      });
    }
    // The 50 runs overlap the posting threads; the extra run after the joins catches events posted
    // after the last of them, giving 4 × 500 = 2000.
    for (int i = 0; i < 50; ++i) scheduler.run_due_events();
    for (auto& t : threads) t.join();
    scheduler.run_due_events();
    EXPECT_EQ(cross_thread_runs, 2000);
    // This event is never run; the scheduler is destroyed while it still waits, and the unchanged
    // count afterwards shows destruction did not run it.
    scheduler.post_event(new vexa_event_c1_i1_i2(count_run, "never", 0, 0), 100000);
  }  // destruction frees the waiting event (the leak checker would tell)
  EXPECT_EQ(cross_thread_runs, 2000);
}

}  // namespace
