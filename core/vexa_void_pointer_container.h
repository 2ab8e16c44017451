// A set of non-null pointers in an open-addressing hash table.
#pragma once

#include <cstdint>

#include "core/vexa_hash_slots.h"

class vexa_pointer_list;

class vexa_void_pointer_container {
 public:
  vexa_void_pointer_container() : slots_("vexa_void_pointer_container") {}

  // 1 when added; 0 for a null pointer, a duplicate or a failure (reported).
  int add(void* p);
  // 1 when p was present.
  int remove(void* p);
  int contains(void* p) const;
  int count() const { return slots_.count(); }
  int capacity() const { return slots_.capacity(); }
  // Appends every member to list in slot order.
  void get_all(vexa_pointer_list& list) const;

 private:
  struct slot {
    void* value;
    uint32_t hash;
  };
  vexa_hash_slots<slot> slots_;
};
