#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/vexa_bulk_pool.h"
#include "core/vexa_data_queue.h"
#include "core/vexa_pointer_queue.h"
#include "tests/support/deferred_notices.h"

namespace {

constexpr int kThreads = 4;

vexa_bulk_pool shared_pool("shared", 40, 1024);

// Each thread holds a batch of objects at a time, marks them as its own and
// checks the marks before it gives them back: an object handed to two
// threads at once, or a lost free-list link, shows up as a broken mark or a
// count that does not add up.
TEST(ContainersThreads, PoolsHandOutEachObjectToOneThreadAtATime) {
  std::vector<std::thread> threads;
  std::vector<int> broken(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &broken] {
      vexa_pointer_queue queue;  // its nodes come from a pool shared by all threads
      const int size = shared_pool.object_size();
      std::vector<unsigned char*> held;
      for (int round = 0; round < 2000; ++round) {
        for (int i = 0; i < 1 + round % 37; ++i) {
          auto* obj = static_cast<unsigned char*>(shared_pool.take());
          for (int b = 0; b < size; ++b) broken[t] += obj[b] != 0;
          std::memset(obj, 0x10 + t, static_cast<size_t>(size));
          held.push_back(obj);
          queue.push(obj);
        }
        std::this_thread::yield();
        for (unsigned char* obj : held) {
          broken[t] += queue.pop() != obj;
          for (int b = 0; b < size; ++b) broken[t] += obj[b] != 0x10 + t;
          shared_pool.give_back(obj);
        }
        held.clear();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(broken[t], 0) << "thread " << t;
  EXPECT_EQ(shared_pool.objects_free(), shared_pool.objects_allocated());
  discard_deferred_notices();
}

// Each thread streams through its own queue, so blocks pass between the
// threads through the shared free list all the time.
TEST(ContainersThreads, DataQueueBlocksRecycleBetweenThreads) {
  const int in_use_before = vexa_data_queue::blocks_allocated() - vexa_data_queue::spare_blocks();
  std::vector<std::thread> threads;
  std::vector<int> mismatches(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &mismatches] {
      vexa_data_queue queue(t % 2 ? 0 : 6);
      uint32_t written = 0;
      uint32_t read = 0;
      std::vector<unsigned char> chunk(12000);
      for (unsigned round = 0; round < 600; ++round) {
        const int n = static_cast<int>(1 + (round * 7919u + t * 104729u) % 9000u);
        for (int i = 0; i < n; ++i) chunk[static_cast<size_t>(i)] = static_cast<unsigned char>((written + i) * 31 + t);
        written += static_cast<uint32_t>(queue.add_block(chunk.data(), n));
        const int got = queue.read_block(chunk.data(), static_cast<int>(1 + (round * 15485863u + t) % 12000u));
        for (int i = 0; i < got; ++i) {
          mismatches[t] += chunk[static_cast<size_t>(i)] != static_cast<unsigned char>((read + i) * 31 + t);
        }
        read += static_cast<uint32_t>(got);
        if (round % 50u == 49u) {
          queue.clear();
          read = written;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  EXPECT_EQ(vexa_data_queue::blocks_allocated() - vexa_data_queue::spare_blocks(), in_use_before)
      << "every block is back in the free list exactly once";
}

}  // namespace
