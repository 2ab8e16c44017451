// A byte queue made of fixed-size blocks, for socket input and output.
// Spare blocks go to one process-wide free list (guarded by its own lock)
// and are reused by every queue; they never go back to the heap. A queue
// itself takes no lock: it belongs to one thread.
#pragma once

struct private_socket_queue_buffer;

class vexa_data_queue {
 public:
  static constexpr int kBlockDataBytes = 4072;

  // block_limit: the most blocks the queue may hold; 0 or less is unlimited.
  explicit vexa_data_queue(int block_limit) : block_limit_(block_limit) {}
  ~vexa_data_queue() { clear(); }
  vexa_data_queue(const vexa_data_queue&) = delete;
  vexa_data_queue& operator=(const vexa_data_queue&) = delete;

  // Each returns the number of bytes stored; writing stops when the limit is
  // reached or no block can be had.
  int add_byte(unsigned char b);
  int add_string(const char* text);  // up to the terminator
  int add_block(const void* data, int n);

  // Copies out at most n bytes; the number copied.
  int read_block(void* dest, int n);
  int bytes_available() const;
  // Bytes that may still be written: INT_MAX for an unlimited queue.
  int get_remaining_space() const;
  int is_empty() const;
  // Hands every block to the free list and empties the queue.
  void clear();

  int block_limit() const { return block_limit_; }
  int block_count() const { return block_count_; }
  // Set when a write found the limit exhausted; cleared when a block is
  // created or a full block is consumed.
  int limit_reached() const { return limit_reached_; }

  // Blocks waiting in the free list, and blocks ever taken from the heap.
  static int spare_blocks();
  static int blocks_allocated();

 private:
  private_socket_queue_buffer* writable_block();
  private_socket_queue_buffer* try_create_new_buffer();
  void recycle_head();

  private_socket_queue_buffer* head_ = nullptr;        // oldest, read from
  private_socket_queue_buffer* tail_ = nullptr;        // newest
  private_socket_queue_buffer* write_block_ = nullptr;  // null when the tail is full or none exists
  int block_limit_;
  int block_count_ = 0;
  int limit_reached_ = 0;
  // Unread bytes, kept as they come and go: a socket asks several times per
  // frame, and a walk over the blocks made each tick cost frames x blocks.
  long long unread_ = 0;
};
