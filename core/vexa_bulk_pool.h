// Pools of fixed-size objects: memory comes from the heap in large blocks,
// objects are recycled through a free list, and nothing is ever returned to
// the heap. Each pool is one static object; it may be used from any thread.
#pragma once

#include <cstddef>
#include <mutex>

class vexa_bulk_pool {
 public:
  // Objects are at least pointer-sized (the free link lives in an object's
  // first word) and aligned for any type. Constant-initialized as a static,
  // so a pool is usable at any time of the process's life.
  constexpr vexa_bulk_pool(const char* type_name, int object_size, int block_bytes)
      : type_name_(type_name), object_size_(slot_size(object_size)), block_bytes_(block_bytes) {}
  vexa_bulk_pool(const vexa_bulk_pool&) = delete;
  vexa_bulk_pool& operator=(const vexa_bulk_pool&) = delete;

  // A zeroed object. Never null: a pool that cannot get memory for one
  // object ends the process with exit status 1.
  void* take();
  // Returns obj to the free list; null is ignored.
  void give_back(void* obj);

  const char* type_name() const { return type_name_; }
  int object_size() const { return object_size_; }  // after rounding
  int objects_allocated();
  int objects_free();

  // Bytes and blocks taken from the heap by all pools together.
  static long long total_bytes();
  static int total_blocks();

 private:
  static constexpr int kAlign = alignof(std::max_align_t);
  static constexpr int slot_size(int size) {
    const int at_least = size < static_cast<int>(sizeof(void*)) ? static_cast<int>(sizeof(void*)) : size;
    return (at_least + kAlign - 1) / kAlign * kAlign;
  }
  void vexa_bulk_allocate();  // with mutex_ held

  const char* type_name_;
  int object_size_;
  int block_bytes_;
  std::mutex mutex_;
  void* free_head_ = nullptr;
  void* blocks_ = nullptr;  // each block's first word links the next
  int objects_allocated_ = 0;
  int objects_free_ = 0;
};
