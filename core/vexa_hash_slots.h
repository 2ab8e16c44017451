// The slot table behind the pointer set and the text map: open addressing
// with linear probing over a power-of-two table that doubles before an add
// would leave it more than half full, and removal by backward shift, so that
// no tombstones are needed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/vexa_alloc.h"

// Reports "Error in " + owner + what through the notification channel,
// module vexa_core.
void vexa_hash_slots_report(const char* owner, const char* what, int flags);

enum class vexa_hash_add_result { added, duplicate, failed };

// Slot: plain data with `void* value` (null marks an empty slot) and
// `uint32_t hash`; an all-zero slot is empty. Slots hold no resources of
// their own here: the owner frees what its slots point to.
template <class Slot>
class vexa_hash_slots {
 public:
  static constexpr int kInitialCapacity = 32;

  // owner names the class in reports, as in "vexa_void_pointer_map".
  explicit vexa_hash_slots(const char* owner) : owner_(owner) {
    slots_ = new_table(kInitialCapacity);
    if (slots_) {
      capacity_ = kInitialCapacity;
    } else {
      vexa_hash_slots_report(owner_, "(), initial table alloc failed.", 0x001);
    }
  }
  ~vexa_hash_slots() { std::free(slots_); }
  vexa_hash_slots(const vexa_hash_slots&) = delete;
  vexa_hash_slots& operator=(const vexa_hash_slots&) = delete;

  int capacity() const { return capacity_; }
  int count() const { return count_; }

  // Stores a copy of entry unless an equal entry is present. `failed` has
  // been reported already; a duplicate is left to the caller to report.
  template <class Equal>
  vexa_hash_add_result add(const Slot& entry, Equal equal) {
    if (!slots_ || count_ > capacity_ / 2) {
      if (!grow()) return vexa_hash_add_result::failed;
    }
    const int start = static_cast<int>(entry.hash & mask());
    int i = start;
    do {
      Slot& slot = slots_[i];
      if (!slot.value) {
        slot = entry;
        ++count_;
        return vexa_hash_add_result::added;
      }
      if (slot.hash == entry.hash && equal(slot)) return vexa_hash_add_result::duplicate;
      i = (i + 1) & mask();
    } while (i != start);
    vexa_hash_slots_report(owner_, "::add(), table full?", 0x004);
    return vexa_hash_add_result::failed;
  }

  // The entry equal to the one sought, or null.
  template <class Equal>
  const Slot* find(uint32_t hash, Equal equal) const {
    const int i = probe(hash, equal);
    return i < 0 ? nullptr : &slots_[i];
  }

  // Takes the equal entry out and hands it back in *removed; false when absent.
  template <class Equal>
  bool remove(uint32_t hash, Equal equal, Slot* removed) {
    const int i = probe(hash, equal, "::remove(), table full?");
    if (i < 0) return false;
    *removed = slots_[i];
    slots_[i] = Slot{};
    --count_;
    close_hole(i);
    return true;
  }

  // Calls fn(slot) for every occupied slot in slot order.
  template <class Fn>
  void for_each(Fn fn) const {
    for (int i = 0; i < capacity_; ++i) {
      if (slots_[i].value) fn(slots_[i]);
    }
  }

 private:
  uint32_t mask() const { return static_cast<uint32_t>(capacity_ - 1); }

  static Slot* new_table(int capacity) {
    const size_t bytes = sizeof(Slot) * static_cast<size_t>(capacity);
    Slot* table = static_cast<Slot*>(vexa_alloc(bytes));
    if (table) std::memset(static_cast<void*>(table), 0, bytes);
    return table;
  }

  // Index of the equal entry, or -1. Stops at the first empty slot.
  template <class Equal>
  int probe(uint32_t hash, Equal equal, const char* full_circle_report = nullptr) const {
    if (!slots_) return -1;
    const int start = static_cast<int>(hash & mask());
    int i = start;
    do {
      const Slot& slot = slots_[i];
      if (!slot.value) return -1;
      if (slot.hash == hash && equal(slot)) return i;
      i = (i + 1) & mask();
    } while (i != start);
    if (full_circle_report) vexa_hash_slots_report(owner_, full_circle_report, 0x004);
    return -1;
  }

  // Doubles the table (or makes the first one); the old table stays when no
  // larger one can be had.
  bool grow() {
    const int new_capacity = slots_ ? capacity_ * 2 : kInitialCapacity;
    Slot* table = new_table(new_capacity);
    if (!table) {
      vexa_hash_slots_report(owner_, "::add(), larger table alloc failed.", 0x001);
      return false;
    }
    Slot* old = slots_;
    const int old_capacity = capacity_;
    slots_ = table;
    capacity_ = new_capacity;
    for (int i = 0; i < old_capacity; ++i) {
      if (old[i].value) move_insert(old[i]);
    }
    std::free(old);
    return true;
  }

  void move_insert(const Slot& entry) {
    const int start = static_cast<int>(entry.hash & mask());
    int i = start;
    do {
      if (!slots_[i].value) {
        slots_[i] = entry;
        return;
      }
      i = (i + 1) & mask();
    } while (i != start);
    vexa_hash_slots_report(owner_, "::move_insert(), table full?", 0x004);
  }

  // Pulls back every entry of the run after the hole that would otherwise
  // no longer be reachable from its home slot.
  void close_hole(int hole) {
    int j = (hole + 1) & static_cast<int>(mask());
    while (slots_[j].value) {
      if (j == hole) {
        vexa_hash_slots_report(owner_, "::compact_after_remove(), table full?", 0x004);
        return;
      }
      const int home = static_cast<int>(slots_[j].hash & mask());
      const bool movable = hole < j ? (home <= hole || home > j) : (j < home && home <= hole);
      if (movable) {
        slots_[hole] = slots_[j];
        slots_[j] = Slot{};
        hole = j;
      }
      j = (j + 1) & static_cast<int>(mask());
    }
  }

  const char* owner_;
  Slot* slots_ = nullptr;
  int capacity_ = 0;
  int count_ = 0;
};
