/*
 * Hands out zeroed fixed-size objects from a free list guarded by mutex_, which take refills one
 * block at a time through vexa_bulk_allocate whenever the list is empty. Each free object's first
 * word links to the next free object, and each block's first word, padded to kAlign, links to the
 * block allocated before it, so the pool needs no side tables. give_back pushes onto the same
 * list, and no object or block is ever returned to the heap. The two heap counters are atomics
 * shared by every pool, so total_bytes and total_blocks read them without taking a lock.
 */
#include "core/vexa_bulk_pool.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "core/library_code_notify.h"
#include "core/vexa_alloc.h"

namespace {

// Counts object bytes only: the kAlign header at the front of each block is left out.
std::atomic<long long> heap_bytes{0};
std::atomic<int> heap_blocks{0};

// Treats the first word of a free object or block as a pointer; slot_size makes every object at
// least pointer-sized so this word always fits.
void*& link_of(void* p) { return *static_cast<void**>(p); }

}  // namespace

void* vexa_bulk_pool::take() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!free_head_) vexa_bulk_allocate();
  void* obj = free_head_;
  free_head_ = link_of(obj);
  --objects_free_;
  // Zeroing comes after unlinking, so the caller also sees the link word cleared.
  std::memset(obj, 0, static_cast<size_t>(object_size_));
  return obj;
}

void vexa_bulk_pool::give_back(void* obj) {
  if (!obj) return;
  std::lock_guard<std::mutex> guard(mutex_);
  link_of(obj) = free_head_;
  free_head_ = obj;
  ++objects_free_;
}

int vexa_bulk_pool::objects_allocated() {
  std::lock_guard<std::mutex> guard(mutex_);
  return objects_allocated_;
}

int vexa_bulk_pool::objects_free() {
  std::lock_guard<std::mutex> guard(mutex_);
  return objects_free_;
}

long long vexa_bulk_pool::total_bytes() { return heap_bytes; }
int vexa_bulk_pool::total_blocks() { return heap_blocks; }

void vexa_bulk_pool::vexa_bulk_allocate() {
  // For example, block_bytes 4096 and object_size 48 give 85 objects per block; a block_bytes
  // smaller than one object still gives one.
  int objects = block_bytes_ / object_size_;
  if (objects < 1) objects = 1;
  library_code_notifyf(VEXA_NOTIFY_INFO, VEXA_MODULE_BULK_ALLOCATE,
                       "Allocating %6d objects of size %6d (%9d bytes), type '%s'", objects, object_size_,
                       objects * object_size_, type_name_);

  // The block starts with its link in the pool's block list, padded so that
  // the objects behind it stay aligned for any type.
  char* block = static_cast<char*>(vexa_alloc(kAlign + static_cast<size_t>(objects) * object_size_));
  if (!block) {
    library_code_notifyf(VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_BULK_ALLOCATE,
                         "Error in vexa_bulk_allocate(), malloc failed for %6d objects of size %6d (%9d bytes), "
                         "type '%s'.  Trying single object.",
                         objects, object_size_, objects * object_size_, type_name_);
    // A single-object block is the last resort before the process ends, so that take can still
    // return one object.
    objects = 1;
    block = static_cast<char*>(vexa_alloc(kAlign + static_cast<size_t>(object_size_)));
    if (!block) {
      library_code_notifyf(VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_BULK_ALLOCATE,
                           "Error in vexa_bulk_allocate(), malloc failed for %6d objects of size %6d (%9d bytes), "
                           "type '%s'.  Failing and exiting.",
                           objects, object_size_, object_size_, type_name_);
      // No teardown: the heap is dry and this pool's lock is held.
      std::_Exit(1);
    }
  }
  heap_bytes += static_cast<long long>(objects) * object_size_;
  ++heap_blocks;
  link_of(block) = blocks_;
  blocks_ = block;
  char* first = block + kAlign;
  // Walks backwards so that the lowest-addressed object ends up at free_head_, and take then hands
  // out a fresh block in address order.
  for (int i = objects - 1; i >= 0; --i) {
    void* obj = first + static_cast<size_t>(i) * object_size_;
    link_of(obj) = free_head_;
    free_head_ = obj;
  }
  objects_allocated_ += objects;
  objects_free_ += objects;
}
