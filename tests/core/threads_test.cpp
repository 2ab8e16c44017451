/*
 * Tests start_thread and the sleep helpers. Each started thread runs record_start, which, holding
 * the shared mutex, records its argument, its thread id and whether its attributes say detached,
 * then wakes the waiting test. The start test waits up to ten seconds for all 40 reports before
 * checking them. The sleep cases time each call with the steady clock and check it falls within a
 * range.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "core/vexa_threads.h"

namespace {

// What each started thread reports back; leaks of the start records are
// left to the leak checker of the sanitizer build.
struct started_threads {
  // Guards every field below; record_start holds it while writing and the test while waiting and
  // reading.
  std::mutex lock;
  std::condition_variable changed;
  std::multiset<int> args;
  std::set<pthread_t> ids;
  int detached = 0;
};

struct thread_arg {
  started_threads* shared;
  int value;
};

void record_start(void* raw) {
  const thread_arg* arg = static_cast<const thread_arg*>(raw);
  pthread_attr_t attr;
  int state = PTHREAD_CREATE_JOINABLE;
  // pthread_getattr_np is a glibc extension; if it fails, state stays joinable and the thread is
  // not counted as detached.
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getdetachstate(&attr, &state);
    pthread_attr_destroy(&attr);
  }
  std::lock_guard<std::mutex> guard(arg->shared->lock);
  arg->shared->args.insert(arg->value);
  arg->shared->ids.insert(pthread_self());
  if (state == PTHREAD_CREATE_DETACHED) ++arg->shared->detached;
  arg->shared->changed.notify_all();
}

TEST(StartThread, RunsTheFunctionWithItsArgumentOnDetachedThreads) {
  constexpr int kThreads = 40;
  started_threads shared;
  // The arguments live on the test's stack; each thread reads its argument before reporting, and
  // the test waits for all 40 reports.
  thread_arg args[kThreads];
  for (int i = 0; i < kThreads; ++i) {
    args[i] = {&shared, i};
    ASSERT_EQ(start_thread("worker", record_start, &args[i]), 1);
  }
  std::unique_lock<std::mutex> guard(shared.lock);
  ASSERT_TRUE(shared.changed.wait_for(guard, std::chrono::seconds(10),
                                      [&shared] { return shared.args.size() == kThreads; }));
  std::multiset<int> expected;
  for (int i = 0; i < kThreads; ++i) expected.insert(i);
  EXPECT_EQ(shared.args, expected);
  // The test thread's id must not appear, so the function ran on other threads.
  EXPECT_FALSE(shared.ids.count(pthread_self()));
  EXPECT_EQ(shared.detached, kThreads);
}

TEST(Sleep, WaitsAtLeastTheTimeAskedAndNothingForNone) {
  struct sleep_case {
    void (*sleep)(int);
    int amount;
    int min_ms;
    int max_ms;
  };
  // Zero and negative amounts must return within 50 ms; one second is expected to take 1000 to
  // 3000 ms.
  const sleep_case cases[] = {
      {sleep_ms, 60, 60, 2000}, {sleep_ms, 0, 0, 50},           {sleep_ms, -5, 0, 50},
      {sleep_seconds, 1, 1000, 3000}, {sleep_seconds, -1, 0, 50},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    c.sleep(c.amount);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, c.min_ms) << c.amount;
    EXPECT_LE(took, c.max_ms) << c.amount;
  }
}

}  // namespace
