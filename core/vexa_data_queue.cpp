/*
 * Keeps a queue's bytes in a singly linked chain of fixed-size blocks: writes fill write_block_ at
 * the tail, reads drain from head_, and full blocks that have been read completely go to a
 * process-wide spare list that every queue shares under spare_mutex. A block that is not yet full
 * stays the write block, and a new block is made only when none is writable and the limit allows
 * another. unread_ follows every write and read, so bytes_available needs no walk over the blocks.
 * Only the spare list and its counters are shared between threads.
 */
#include "core/vexa_data_queue.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

#include "core/library_code_notify.h"
#include "core/vexa_alloc.h"

struct private_socket_queue_buffer {
  // Bytes written so far; data[read_index, write_index) is unread, and read_index <= write_index
  // <= kBlockDataBytes.
  int write_index;
  int read_index;
  private_socket_queue_buffer* next;
  unsigned char data[vexa_data_queue::kBlockDataBytes];
};

namespace {

constexpr int kData = vexa_data_queue::kBlockDataBytes;
constexpr const char* kTopBufferEmpty =
    "Warning in vexa_data_queue::read_block(), top buffer empty in list of other buffers.";

// The process-wide free list; queues on any thread hand blocks in and out.
std::mutex spare_mutex;
private_socket_queue_buffer* spare_head = nullptr;
int spare_count = 0;
// Only ever grows: blocks taken from the heap are never freed, only recycled.
int allocated_count = 0;

private_socket_queue_buffer* take_spare_or_allocate() {
  std::lock_guard<std::mutex> guard(spare_mutex);
  if (private_socket_queue_buffer* block = spare_head) {
    spare_head = block->next;
    --spare_count;
    return block;
  }
  auto* block = static_cast<private_socket_queue_buffer*>(vexa_alloc(sizeof(private_socket_queue_buffer)));
  if (block) ++allocated_count;
  return block;
}

// Hands a chain of blocks, first to last, to the free list.
void give_spares(private_socket_queue_buffer* first, private_socket_queue_buffer* last, int blocks) {
  std::lock_guard<std::mutex> guard(spare_mutex);
  // Links the whole chain in front of the free list in one step, so blocks is trusted to be the
  // length of the chain from first to last.
  last->next = spare_head;
  spare_head = first;
  spare_count += blocks;
}

void warn(const char* text) { library_code_notify(text, VEXA_NOTIFY_SANITY, VEXA_MODULE_SOCKET); }

}  // namespace

int vexa_data_queue::spare_blocks() {
  std::lock_guard<std::mutex> guard(spare_mutex);
  return spare_count;
}

int vexa_data_queue::blocks_allocated() {
  std::lock_guard<std::mutex> guard(spare_mutex);
  return allocated_count;
}

private_socket_queue_buffer* vexa_data_queue::try_create_new_buffer() {
  private_socket_queue_buffer* block = take_spare_or_allocate();
  if (!block) {
    library_code_notify(
        "Error in vexa_data_queue::try_create_new_buffer(), memory allocation fail in "
        "private_socket_queue_buffer::get_buffer().",
        VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_SOCKET);
    return nullptr;
  }
  // A recycled block still holds its old indices and link, so all three are reset whether or not
  // it is new.
  block->write_index = 0;
  block->read_index = 0;
  block->next = nullptr;
  if (tail_) {
    tail_->next = block;
  } else {
    head_ = block;
  }
  tail_ = block;
  ++block_count_;
  limit_reached_ = 0;
  return block;
}

private_socket_queue_buffer* vexa_data_queue::writable_block() {
  if (write_block_) return write_block_;
  // For example, with a limit of 2, two blocks held and no writable block, the write stops here
  // and sets limit_reached_.
  if (block_limit_ > 0 && block_count_ >= block_limit_) {
    limit_reached_ = 1;
    return nullptr;
  }
  write_block_ = try_create_new_buffer();
  return write_block_;
}

int vexa_data_queue::add_byte(unsigned char b) { return add_block(&b, 1); }

int vexa_data_queue::add_string(const char* text) {
  if (!text) return 0;
  const size_t length = std::strlen(text);
  // The terminator is not stored, and a string longer than INT_MAX is cut to INT_MAX bytes.
  return add_block(text, length > INT_MAX ? INT_MAX : static_cast<int>(length));
}

int vexa_data_queue::add_block(const void* data, int n) {
  if (!data || n <= 0) return 0;
  const unsigned char* source = static_cast<const unsigned char*>(data);
  int stored = 0;
  while (stored < n) {
    private_socket_queue_buffer* block = writable_block();
    if (!block) break;
    // For example, 10000 bytes into an empty unlimited queue fill 4072, 4072 and 1856 bytes of
    // three blocks, and the third block stays the write block.
    const int chunk = std::min(n - stored, kData - block->write_index);
    std::memcpy(block->data + block->write_index, source + stored, static_cast<size_t>(chunk));
    block->write_index += chunk;
    stored += chunk;
    unread_ += chunk;
    // A full block stops being the write block, so the next write asks writable_block for a new
    // one.
    if (block->write_index == kData) write_block_ = nullptr;
  }
  return stored;
}

// Only full blocks are recycled, and a full block is never the write block.
void vexa_data_queue::recycle_head() {
  private_socket_queue_buffer* block = head_;
  head_ = block->next;
  if (!head_) tail_ = nullptr;
  --block_count_;
  limit_reached_ = 0;
  give_spares(block, block, 1);
}

int vexa_data_queue::read_block(void* dest, int n) {
  if (!head_ || !dest || n <= 0) return 0;
  if (head_->read_index == head_->write_index) {
    if (head_->next) warn(kTopBufferEmpty);
    return 0;
  }
  unsigned char* out = static_cast<unsigned char*>(dest);
  int copied = 0;
  while (head_) {
    private_socket_queue_buffer* block = head_;
    if (block->read_index == block->write_index) {
      // A block that is not full is the one being written: keep it.
      if (block->write_index < kData) {
        if (block->next) warn("Warning in vexa_data_queue::read_block(), more buffers in list than expected.");
        break;
      }
      recycle_head();
      continue;
    }
    // Checked after the recycle step, so a full block that has been read to its end is recycled
    // even when this call has already copied n bytes.
    if (copied == n) break;
    const int chunk = std::min(n - copied, block->write_index - block->read_index);
    std::memcpy(out + copied, block->data + block->read_index, static_cast<size_t>(chunk));
    block->read_index += chunk;
    copied += chunk;
    unread_ -= chunk;
  }
  return copied;
}

int vexa_data_queue::bytes_available() const {
  if (!head_) return 0;
  if (head_->read_index == head_->write_index && head_->next) {
    warn(kTopBufferEmpty);
    return 0;
  }
  return unread_ > INT_MAX ? INT_MAX : static_cast<int>(unread_);
}

int vexa_data_queue::get_remaining_space() const {
  if (block_limit_ <= 0) return INT_MAX;
  // Counts write_index, not unread bytes, so bytes already read from a block still use up space
  // until that block is recycled; for example, a limit of 3 with blocks at 4072 and 100 leaves
  // 12216 - 4172 = 8044.
  long long space = static_cast<long long>(block_limit_) * kData;
  for (const private_socket_queue_buffer* block = head_; block; block = block->next) space -= block->write_index;
  if (space < 0) {
    warn("Warning in vexa_data_queue::get_remaining_space(), negative available space?");
    return 0;
  }
  return space > INT_MAX ? INT_MAX : static_cast<int>(space);
}

int vexa_data_queue::is_empty() const {
  // Also empty when the only block has been fully read, which read_block keeps while it is the
  // block being written.
  return !head_ || (head_->read_index == head_->write_index && !head_->next) ? 1 : 0;
}

void vexa_data_queue::clear() {
  // Hands the whole chain to the spare list in one splice, whatever each block holds.
  if (head_) give_spares(head_, tail_, block_count_);
  head_ = tail_ = write_block_ = nullptr;
  block_count_ = 0;
  limit_reached_ = 0;
  unread_ = 0;
}
