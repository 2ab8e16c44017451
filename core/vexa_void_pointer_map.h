// A map from texts (compared byte by byte, case-sensitively) to non-null
// pointers in an open-addressing hash table. The map keeps its own copy of
// every key.
#pragma once

#include <cstdint>

#include "core/vexa_hash_slots.h"

class vexa_void_pointer_map {
 public:
  vexa_void_pointer_map() : slots_("vexa_void_pointer_map") {}
  ~vexa_void_pointer_map();
  vexa_void_pointer_map(const vexa_void_pointer_map&) = delete;
  vexa_void_pointer_map& operator=(const vexa_void_pointer_map&) = delete;

  // 1 when added; 0 for a null key or value, a key already present or a
  // failure (reported).
  int add(void* value, const char* key);
  // The value stored under key, or null.
  void* lookup(const char* key) const;
  // The value that was stored under key, or null; the key copy is freed.
  void* remove(const char* key);
  int count() const { return slots_.count(); }
  int capacity() const { return slots_.capacity(); }

 private:
  struct slot {
    void* value;
    char* key;
    uint32_t hash;
  };
  vexa_hash_slots<slot> slots_;
};
