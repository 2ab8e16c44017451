/*
 * Keeps named histories, each a vector of size + 2 wide-string slots, and a pointer to the current
 * one; use_history swaps the browsing position out and in, so each history resumes where it was
 * left.
 */
#include "display/vexa_command_history.h"

#include <algorithm>

vexa_command_history::vexa_command_history(int size) : size_(std::max(size, 1)) {
  current_ = find_or_add("default");
}

vexa_command_history::named_history* vexa_command_history::find_or_add(const std::string& name) {
  for (auto& h : histories_) {
    if (h->name == name) return h.get();
  }
  // Histories are held by unique_ptr, so current_ stays valid when the vector grows.
  auto h = std::make_unique<named_history>();
  h->name = name;
  h->slots.resize(static_cast<size_t>(size_) + 2);
  histories_.push_back(std::move(h));
  return histories_.back().get();
}

void vexa_command_history::use_history(const char* name) {
  current_->saved_position = position_;
  current_ = find_or_add(name ? name : "default");
  position_ = current_->saved_position;
}

const std::wstring& vexa_command_history::slot(int index) const {
  static const std::wstring empty;
  if (index < 0 || index >= slot_count()) return empty;
  return current_->slots[static_cast<size_t>(index)];
}

void vexa_command_history::set_slot(int index, const std::wstring& text) {
  if (index < 0 || index >= slot_count()) return;
  current_->slots[static_cast<size_t>(index)] = text;
}

void vexa_command_history::insert(const std::wstring& text) {
  auto& slots = current_->slots;
  // With size 3 there are slots 0 to 4: slot 2 moves to 3, slot 3 to 4, and the old slot 4 is
  // overwritten.
  std::move_backward(slots.begin() + 2, slots.end() - 1, slots.end());
  slots[2] = text;
}
