// A growable array of pointers that keeps its first 26 in its own storage.
#pragma once

class vexa_pointer_list {
 public:
  static constexpr int kInlineCapacity = 26;

  vexa_pointer_list() = default;
  ~vexa_pointer_list();
  vexa_pointer_list(const vexa_pointer_list&) = delete;
  vexa_pointer_list& operator=(const vexa_pointer_list&) = delete;

  // 1, or 0 when a full list cannot get a larger array (reported).
  int add(void* p);
  int count() const { return count_; }
  int capacity() const { return capacity_; }
  // The pointer at index i, or null outside the list.
  void* get(int i) const { return i >= 0 && i < count_ ? items_[i] : nullptr; }
  // Empties the list; the storage stays.
  void clear() { count_ = 0; }

 private:
  void* inline_items_[kInlineCapacity] = {};
  void** items_ = inline_items_;
  int capacity_ = kInlineCapacity;
  int count_ = 0;
};
