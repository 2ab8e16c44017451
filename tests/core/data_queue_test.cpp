/*
 * Tests vexa_data_queue, a byte queue made of fixed-size blocks of kBlockDataBytes with an
 * optional limit on how many blocks it holds. add_block, add_byte and add_string return how many
 * bytes were stored, and read_block returns how many were copied out. Blocks come from a
 * process-wide free list counted by spare_blocks, and from the heap only when that list is empty.
 * Space is given back only when a whole block has been read and leaves the queue. failing_heap
 * makes heap requests fail or counts them, and log_capture collects the error reports so they can
 * be compared.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/vexa_data_queue.h"
#include "tests/support/failing_heap.h"
#include "tests/support/log_capture.h"

namespace {

constexpr int kBlock = vexa_data_queue::kBlockDataBytes;

// Deterministic bytes from a linear congruential step, each taken from bits 16 to 23 of the state;
// different seeds give different contents, so a misplaced or repeated byte shows up in
// comparisons.
std::string pattern(size_t n, uint32_t seed) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// Asks for n bytes and trims the string to the count read_block reports, so a short read returns
// only what the queue held.
std::string read_up_to(vexa_data_queue& queue, int n) {
  std::string out(static_cast<size_t>(n), '\0');
  out.resize(static_cast<size_t>(queue.read_block(out.data(), n)));
  return out;
}

// With a limit of one block, a 5000-byte write stores only one block's worth, and every later
// write is refused until that block has been read out completely.
TEST(DataQueue, LimitOfOneBlockStopsTheWriteAndReadingTheBlockFreesIt) {
  vexa_data_queue queue(1);
  const std::string data = pattern(5000, 1);
  EXPECT_EQ(queue.add_block(data.data(), 5000), kBlock);
  EXPECT_EQ(queue.limit_reached(), 1);
  EXPECT_EQ(queue.get_remaining_space(), 0);
  EXPECT_EQ(queue.add_byte('x'), 0);
  EXPECT_EQ(queue.add_string("more"), 0);
  EXPECT_EQ(queue.bytes_available(), kBlock);

  // Reading exactly kBlock bytes finishes the block: it leaves the queue, the limit flag clears
  // and the full block of space is available again.
  EXPECT_EQ(read_up_to(queue, kBlock), data.substr(0, kBlock));
  EXPECT_EQ(queue.block_count(), 0);
  EXPECT_EQ(queue.limit_reached(), 0);
  EXPECT_EQ(queue.is_empty(), 1);
  EXPECT_EQ(queue.get_remaining_space(), kBlock);
  EXPECT_EQ(queue.add_string("again"), 5);
  EXPECT_EQ(read_up_to(queue, 100), "again");
}

// A partly read block is the block being written: reading stops at its write
// index, and later writes go on filling the same block.
TEST(DataQueue, PartialReadStopsAtTheWriteIndexAndKeepsTheBlock) {
  vexa_data_queue queue(0);
  EXPECT_EQ(queue.add_string("hello world"), 11);
  EXPECT_EQ(read_up_to(queue, 6), "hello ");
  EXPECT_EQ(read_up_to(queue, 100), "world");
  EXPECT_EQ(queue.is_empty(), 1);
  // The drained block stays because it is the one still being written; is_empty goes by unread
  // bytes, not by blocks.
  EXPECT_EQ(queue.block_count(), 1);
  EXPECT_EQ(read_up_to(queue, 100), "");

  EXPECT_EQ(queue.add_byte('!'), 1);
  EXPECT_EQ(queue.add_string("?"), 1);
  EXPECT_EQ(queue.block_count(), 1);
  EXPECT_EQ(queue.bytes_available(), 2);
  EXPECT_EQ(queue.is_empty(), 0);
  EXPECT_EQ(read_up_to(queue, 100), "!?");
}

// Writes and reads in sizes around the block edge; every byte comes out once,
// in order, and full blocks leave the queue as they are consumed.
TEST(DataQueue, BytesComeOutInOrderAcrossBlockEdges) {
  const struct {
    int write_chunk;
    int read_chunk;
  } cases[] = {
      {1, 4072}, {7, 1}, {4071, 4073}, {4072, 4072}, {4073, 4071}, {10000, 333}, {333, 10000},
  };
  // Three full blocks plus 100 bytes, so every case crosses at least three block edges.
  const int total = 3 * kBlock + 100;
  for (const auto& c : cases) {
    vexa_data_queue queue(0);
    const std::string data = pattern(static_cast<size_t>(total), static_cast<uint32_t>(c.write_chunk));
    std::string out;
    int written = 0;
    // Reading goes on after the last write until the queue drains, so a read size smaller than the
    // write size still empties it.
    while (written < total || !queue.is_empty()) {
      if (written < total) {
        const int n = std::min(c.write_chunk, total - written);
        ASSERT_EQ(queue.add_block(data.data() + written, n), n);
        written += n;
      }
      ASSERT_EQ(queue.bytes_available(), written - static_cast<int>(out.size()));
      out += read_up_to(queue, c.read_chunk);
      // Allows two blocks beyond the whole blocks' worth of unread bytes, for partly used blocks
      // at the read end and the write end; a consumed block left in the chain would break the
      // bound.
      ASSERT_LE(queue.block_count(), 2 + queue.bytes_available() / kBlock) << "consumed blocks must leave";
    }
    EXPECT_EQ(out, data) << "write " << c.write_chunk << " read " << c.read_chunk;
    EXPECT_EQ(queue.block_count(), 1) << "the last, partly filled block stays";
  }
}

// The unread count is kept as bytes come and go rather than counted over the
// blocks; it must match what is really there after every kind of operation,
// including writes the limit or the heap cut short, and clearing.
TEST(DataQueue, UnreadCountMatchesTheBytesAfterEveryOperation) {
  log_capture log(0);
  // A limit of three blocks lets the later three-block write be cut short.
  vexa_data_queue queue(3);
  std::string unread;  // what the queue must still hand out, in order
  const std::string data = pattern(4 * kBlock, 6);
  size_t next = 0;
  // unread gains only the bytes the queue accepted, as add_block reports them; next wraps at
  // 2*kBlock so later writes take their bytes from inside the 4*kBlock pattern.
  auto add = [&](int n) {
    const int stored = queue.add_block(data.data() + next, n);
    unread += data.substr(next, static_cast<size_t>(stored));
    next = (next + static_cast<size_t>(stored)) % (2 * kBlock);
    return stored;
  };
  auto check = [&](const char* step) {
    ASSERT_EQ(queue.bytes_available(), static_cast<int>(unread.size())) << step;
    ASSERT_EQ(queue.is_empty(), unread.empty() ? 1 : 0) << step;
  };
  auto read = [&](int n) {
    const std::string out = read_up_to(queue, n);
    ASSERT_EQ(out, unread.substr(0, out.size()));
    unread.erase(0, out.size());
  };

  add(100);
  check("add_block");
  ASSERT_EQ(queue.add_byte('b'), 1);
  unread += 'b';
  check("add_byte");
  ASSERT_EQ(queue.add_string("string"), 6);
  unread += "string";
  check("add_string");
  read(50);
  check("partial read");
  // The first block already holds 107 written bytes (100 + 1 + 6), and the limit counts written
  // bytes until their block leaves, so fewer than 3*kBlock can fit.
  ASSERT_LT(add(3 * kBlock), 3 * kBlock) << "the limit cuts this write short";
  ASSERT_EQ(queue.limit_reached(), 1);
  check("write cut by the limit");
  ASSERT_EQ(queue.add_byte('x'), 0);
  check("write refused at the limit");
  // After the earlier 50-byte read, 57 unread bytes remain in the first block, so this read runs
  // past it; the block returns to the free list and the limit clears, which the next add relies
  // on.
  read(kBlock);
  check("read that recycles a block");
  add(kBlock);
  check("write after the limit cleared");
  read(0);
  check("empty read");
  read(10 * kBlock);
  check("read of everything");
  add(kBlock + 5);
  check("write into an empty queue");
  queue.clear();
  unread.clear();
  check("clear");
  read(100);
  add(7);
  check("write after clear");
  {
    // Take every spare block so that the next block must come from the heap.
    vexa_data_queue hoard(0);
    const std::string filler(kBlock, 'f');
    while (vexa_data_queue::spare_blocks() > 0) hoard.add_block(filler.data(), kBlock);
    // With no spare blocks and a failing heap, the two-block write can store only what fits in the
    // block the queue already has.
    failing_heap dry;
    add(2 * kBlock);
    check("write cut by the heap");
  }
  read(2 * kBlock);
  check("read after the heap failure");
}

TEST(DataQueue, RemainingSpaceCountsWrittenBytesUntilTheirBlockIsRecycled) {
  // A limit of 0 or below means no limit, reported as INT_MAX.
  EXPECT_EQ(vexa_data_queue(0).get_remaining_space(), INT_MAX);
  EXPECT_EQ(vexa_data_queue(-1).get_remaining_space(), INT_MAX);

  vexa_data_queue queue(3);
  EXPECT_EQ(queue.get_remaining_space(), 3 * kBlock);
  const std::string data = pattern(5000, 2);
  ASSERT_EQ(queue.add_block(data.data(), 5000), 5000);
  EXPECT_EQ(queue.get_remaining_space(), 3 * kBlock - 5000);
  read_up_to(queue, 100);  // consumed, but the first block is still there
  EXPECT_EQ(queue.get_remaining_space(), 3 * kBlock - 5000);
  read_up_to(queue, kBlock - 100);  // the first block leaves
  // The 5000 written bytes less the kBlock bytes of the block that left are still counted against
  // the limit.
  EXPECT_EQ(queue.get_remaining_space(), 3 * kBlock - (5000 - kBlock));
}

TEST(DataQueue, LimitFlagClearsWhenAFullBlockIsConsumed) {
  vexa_data_queue queue(2);
  const std::string data = pattern(3 * kBlock, 3);
  // Two blocks' worth of the three offered is stored, and the limit flag is set.
  EXPECT_EQ(queue.add_block(data.data(), 3 * kBlock), 2 * kBlock);
  EXPECT_EQ(queue.limit_reached(), 1);
  EXPECT_EQ(read_up_to(queue, 10), data.substr(0, 10));
  EXPECT_EQ(queue.limit_reached(), 1) << "the block is not consumed yet";
  EXPECT_EQ(read_up_to(queue, kBlock - 10), data.substr(10, kBlock - 10));
  EXPECT_EQ(queue.limit_reached(), 0);
  // The tail resumes from offset 2*kBlock, so the queue now holds the pattern from kBlock onwards
  // without a gap.
  EXPECT_EQ(queue.add_block(data.data() + 2 * kBlock, kBlock), kBlock);
  EXPECT_EQ(read_up_to(queue, 3 * kBlock), data.substr(kBlock));
}

TEST(DataQueue, EmptyAndInvalidRequestsStoreAndCopyNothing) {
  log_capture log(2);
  vexa_data_queue queue(0);
  char dest[8];
  EXPECT_EQ(queue.is_empty(), 1);
  EXPECT_EQ(queue.bytes_available(), 0);
  EXPECT_EQ(queue.read_block(dest, 8), 0);
  EXPECT_EQ(queue.add_string(nullptr), 0);
  EXPECT_EQ(queue.add_string(""), 0);
  EXPECT_EQ(queue.add_block(nullptr, 5), 0);
  EXPECT_EQ(queue.add_block("abc", 0), 0);
  EXPECT_EQ(queue.add_block("abc", -3), 0);
  EXPECT_EQ(queue.block_count(), 0) << "no block for an empty write";
  // add_string stops at the first NUL, so the embedded terminator cuts the literal to two bytes.
  EXPECT_EQ(queue.add_string("ab\0cd"), 2);
  EXPECT_EQ(queue.read_block(nullptr, 2), 0);
  EXPECT_EQ(queue.read_block(dest, 0), 0);
  EXPECT_EQ(read_up_to(queue, 8), "ab");
  queue.add_string("zz");
  queue.clear();
  EXPECT_EQ(queue.is_empty(), 1);
  EXPECT_EQ(queue.block_count(), 0);
  // None of the empty or invalid calls above produces a report.
  EXPECT_EQ(log.text(), "");
}

// Blocks a queue lets go of serve the next queue: steady traffic after the
// first round asks the heap for nothing.
TEST(DataQueue, BlocksAreRecycledAcrossQueuesWithoutTheHeap) {
  const std::string data = pattern(3 * kBlock, 4);
  {
    // Three blocks are drawn and the destructor returns them, so at least three spares exist
    // before the heap is watched.
    vexa_data_queue warm_up(0);
    ASSERT_EQ(warm_up.add_block(data.data(), 3 * kBlock), 3 * kBlock);
  }
  const int spares = vexa_data_queue::spare_blocks();
  ASSERT_GE(spares, 3);
  // Records heap requests so the loop can show that none are made.
  failing_heap counting(0);
  for (int round = 0; round < 50; ++round) {
    vexa_data_queue first(0);
    vexa_data_queue second(0);
    ASSERT_EQ(first.add_block(data.data(), 2 * kBlock), 2 * kBlock);
    // Two blocks hold exactly 2*kBlock bytes, both taken from the spares.
    EXPECT_EQ(vexa_data_queue::spare_blocks(), spares - 2);
    ASSERT_EQ(read_up_to(first, kBlock), data.substr(0, kBlock));  // one block back to the list
    ASSERT_EQ(second.add_block(data.data(), kBlock + 1), kBlock + 1);
    // second needs two blocks for kBlock + 1 bytes while first still keeps one, so three are out;
    // both destructors return them at the end of each round, which the final spare count checks.
    EXPECT_EQ(vexa_data_queue::spare_blocks(), spares - 3);
    ASSERT_EQ(read_up_to(second, 2 * kBlock), data.substr(0, kBlock + 1));
  }
  EXPECT_EQ(counting.requests(), 0);
  EXPECT_EQ(vexa_data_queue::spare_blocks(), spares);
}

TEST(DataQueue, AllocationFailureIsReportedAndStoresWhatFitted) {
  log_capture log(1);
  // Take every spare block first so that the next block must come from the heap.
  vexa_data_queue hoard(0);
  const std::string filler(kBlock, 'f');
  while (vexa_data_queue::spare_blocks() > 0) hoard.add_block(filler.data(), kBlock);

  vexa_data_queue queue(0);
  failing_heap dry;
  const std::string data = pattern(100, 5);
  // The queue has no block yet, so even the first byte needs one from the heap; both writes fail
  // and each logs one hardfail line.
  EXPECT_EQ(queue.add_block(data.data(), 100), 0);
  EXPECT_EQ(queue.add_byte('x'), 0);
  EXPECT_EQ(queue.block_count(), 0);
  EXPECT_EQ(queue.limit_reached(), 0) << "a dry heap is not the limit";
  EXPECT_EQ(log.text(),
            "vexa_socket.hardfail Error in vexa_data_queue::try_create_new_buffer(), memory allocation fail in "
            "private_socket_queue_buffer::get_buffer().\n"
            "vexa_socket.hardfail Error in vexa_data_queue::try_create_new_buffer(), memory allocation fail in "
            "private_socket_queue_buffer::get_buffer().\n");

  // Clearing hoard returns its blocks to the free list, so the retry below needs no heap request.
  hoard.clear();  // spares again: no heap needed
  EXPECT_EQ(queue.add_block(data.data(), 100), 100);
  EXPECT_EQ(read_up_to(queue, 100), data);
}

}  // namespace
