/*
 * Tests vexa_bulk_pool, which hands out fixed-size objects cut from larger blocks and reuses the
 * ones given back, and also vexa_pointer_queue. Sizes are rounded up to multiples of 16, and the
 * objects taken here come zeroed and aligned for any type. A refill is not logged at once: its
 * notice waits until vexa_event_scheduler runs due events. When a block cannot be got, the pool
 * falls back to a single object, and when even that fails the process exits with code 1. Tests
 * discard leftover notices so one test's refills do not show up in another's log.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "core/vexa_bulk_pool.h"
#include "core/vexa_event_scheduler.h"
#include "core/vexa_pointer_queue.h"
#include "tests/support/deferred_notices.h"
#include "tests/support/failing_heap.h"
#include "tests/support/log_capture.h"

namespace {

// Pools live for the whole process, as in the program: their memory is never
// handed back.
vexa_bulk_pool tiny_pool("tiny", 1, 256);
vexa_bulk_pool word_pool("word", 8, 256);
vexa_bulk_pool chunk_pool("chunk", 24, 1024);
vexa_bulk_pool odd_pool("odd", 33, 256);
vexa_bulk_pool big_pool("big", 5000, 1024);
// dry_pool and doomed_pool are used only by the allocation-failure tests, so draining them affects
// nothing else.
vexa_bulk_pool dry_pool("dry", 40, 4096);
vexa_bulk_pool doomed_pool("doomed", 40, 4096);

// Takes what the pool has in store, so that the next take must refill it.
void drain(vexa_bulk_pool& pool) {
  while (pool.objects_free() > 0) pool.take();
}

bool all_zero(const void* p, int n) {
  const unsigned char* bytes = static_cast<const unsigned char*>(p);
  for (int i = 0; i < n; ++i) {
    if (bytes[i]) return false;
  }
  return true;
}

TEST(BulkPool, ObjectsAreRoundedAlignedDistinctZeroedAndRecycled) {
  const struct {
    vexa_bulk_pool* pool;
    int rounded;
  } cases[] = {{&tiny_pool, 16}, {&word_pool, 16}, {&chunk_pool, 32}, {&odd_pool, 48}, {&big_pool, 5008}};
  for (const auto& c : cases) {
    vexa_bulk_pool& pool = *c.pool;
    EXPECT_EQ(pool.object_size(), c.rounded) << pool.type_name();
    std::vector<void*> taken;
    // More than one block's worth, so refills are crossed.
    for (int i = 0; i < 40; ++i) {
      void* obj = pool.take();
      ASSERT_NE(obj, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(obj) % alignof(std::max_align_t), 0u) << pool.type_name();
      EXPECT_TRUE(all_zero(obj, pool.object_size())) << pool.type_name();
      // The pattern makes a later zero check fail if neighbouring objects overlapped or if a
      // recycled object were handed out uncleared.
      std::memset(obj, 0xA5, static_cast<size_t>(pool.object_size()));  // must not bleed into neighbours
      taken.push_back(obj);
    }
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size()) << pool.type_name();
    pool.give_back(taken[7]);
    // Giving back null must be ignored, so the next take still returns taken[7].
    pool.give_back(nullptr);
    void* again = pool.take();
    EXPECT_EQ(again, taken[7]) << "the freed object is handed out next";
    EXPECT_TRUE(all_zero(again, pool.object_size())) << pool.type_name();
    for (void* obj : taken) pool.give_back(obj);
    // With everything given back, the free count equals every object the pool has made, so none
    // was lost or counted twice.
    EXPECT_EQ(pool.objects_free(), pool.objects_allocated()) << pool.type_name();
  }
  discard_deferred_notices();
}

TEST(BulkPool, RefillIsAnnouncedOnTheMainLoopsNextPass) {
  discard_deferred_notices();
  log_capture log(3);
  static vexa_bulk_pool fresh_pool("struct fresh", 24, 1024);
  static vexa_bulk_pool lone_pool("struct lone", 3000, 1024);
  // Draining makes sure the next take of each pool must refill, even if a pool already holds
  // objects.
  drain(fresh_pool);
  drain(lone_pool);
  const long long bytes_before = vexa_bulk_pool::total_bytes();
  const int blocks_before = vexa_bulk_pool::total_blocks();
  void* a = fresh_pool.take();
  void* b = lone_pool.take();
  EXPECT_EQ(log.text(), "");
  vexa_event_scheduler::instance().run_due_events();
  // The scheduler runs the newest notice first.
  EXPECT_EQ(log.text(),
            "vexa_bulk_allocate.info Allocating      1 objects of size   3008 (     3008 bytes), type 'struct lone'\n"
            "vexa_bulk_allocate.info Allocating     32 objects of size     32 (     1024 bytes), type 'struct fresh'\n");
  // The totals grow by exactly these two blocks: 1024 + 3008 = 4032 bytes.
  EXPECT_EQ(vexa_bulk_pool::total_bytes() - bytes_before, 1024 + 3008);
  EXPECT_EQ(vexa_bulk_pool::total_blocks() - blocks_before, 2);
  fresh_pool.give_back(a);
  lone_pool.give_back(b);
  log.clear();
  fresh_pool.take();
  vexa_event_scheduler::instance().run_due_events();
  EXPECT_EQ(log.text(), "") << "a recycled object needs no refill";
}

TEST(BulkPool, FailedBlockFallsBackToASingleObject) {
  discard_deferred_notices();
  log_capture log(3);
  drain(dry_pool);
  const int allocated_before = dry_pool.objects_allocated();
  void* obj = nullptr;
  {
    // The block request fails here, so the pool falls back and gets just one object.
    failing_heap block_fails(1, 1);  // the single object comes through
    obj = dry_pool.take();
  }
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(dry_pool.objects_allocated() - allocated_before, 1);
  // For dry, 40 rounds to 48 and 4096 / 48 gives 85 objects, so the failed block is 85 * 48 = 4080
  // bytes.
  EXPECT_NE(log.text().find(": bulk_alloc Error in vexa_bulk_allocate(), malloc failed for     85 objects of size     48 "
                            "(     4080 bytes), type 'dry'.  Trying single object.\n"),
            std::string::npos)
      << log.text();
  discard_deferred_notices();
}

TEST(BulkPoolDeathTest, NoMemoryForASingleObjectEndsTheProcess) {
  // The threadsafe style starts the test binary afresh for the child instead of forking the
  // current process as it stands.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  log_capture quiet(0);  // the child's last words go here
  EXPECT_EXIT(
      {
        failing_heap dry;
        doomed_pool.take();
      },
      testing::ExitedWithCode(1), "");
}

TEST(PointerQueue, FirstInFirstOutAcrossEmptyingAndClear) {
  vexa_pointer_queue queue;
  int items[5];
  EXPECT_EQ(queue.pop(), nullptr);
  queue.push(&items[0]);
  queue.push(&items[1]);
  EXPECT_EQ(queue.pop(), &items[0]);
  EXPECT_EQ(queue.pop(), &items[1]);
  EXPECT_EQ(queue.pop(), nullptr);
  EXPECT_EQ(queue.count(), 0);
  queue.push(&items[2]);  // the tail must point at the head again
  queue.push(&items[3]);
  EXPECT_EQ(queue.count(), 2);
  EXPECT_EQ(queue.pop(), &items[2]);
  queue.push(&items[4]);
  EXPECT_EQ(queue.pop(), &items[3]);
  EXPECT_EQ(queue.pop(), &items[4]);

  // A thousand pushes followed by clear must leave an empty queue that still works normally
  // afterwards.
  for (int i = 0; i < 1000; ++i) queue.push(&items[i % 5]);
  queue.clear();
  EXPECT_EQ(queue.count(), 0);
  EXPECT_EQ(queue.pop(), nullptr);
  queue.push(&items[1]);
  EXPECT_EQ(queue.pop(), &items[1]);
  EXPECT_EQ(queue.pop(), nullptr);
  // Drops any deferred notices so that none of them reach the next test's log.
  discard_deferred_notices();
}

}  // namespace
