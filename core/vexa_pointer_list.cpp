/*
 * Keeps pointers in an inline array of 26 until it fills, then moves them to heap arrays that
 * double in size each time.
 */
#include "core/vexa_pointer_list.h"

#include <cstdlib>
#include <cstring>

#include "core/library_code_notify.h"
#include "core/vexa_alloc.h"

vexa_pointer_list::~vexa_pointer_list() {
  if (items_ != inline_items_) std::free(items_);
}

int vexa_pointer_list::add(void* p) {
  if (count_ == capacity_) {
    // Growth from 26 goes to 52, then 104, and so on. A failed allocation leaves the list
    // unchanged and p not added.
    const int new_capacity = capacity_ * 2;
    void** larger = static_cast<void**>(vexa_alloc(sizeof(void*) * static_cast<size_t>(new_capacity)));
    if (!larger) {
      library_code_notify("Error in vexa_pointer_list::add(), larger array alloc failed.", VEXA_NOTIFY_HARDFAIL,
                          VEXA_MODULE_CORE);
      return 0;
    }
    std::memcpy(larger, items_, sizeof(void*) * static_cast<size_t>(count_));
    // The inline array is part of the object and is never freed.
    if (items_ != inline_items_) std::free(items_);
    items_ = larger;
    capacity_ = new_capacity;
  }
  items_[count_++] = p;
  return 1;
}
