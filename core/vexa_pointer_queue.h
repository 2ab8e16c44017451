// A first-in first-out queue of pointers whose nodes come from a pool.
#pragma once

struct vexa_pointer_queue_node;

class vexa_pointer_queue {
 public:
  vexa_pointer_queue() = default;
  ~vexa_pointer_queue() { clear(); }
  vexa_pointer_queue(const vexa_pointer_queue&) = delete;
  vexa_pointer_queue& operator=(const vexa_pointer_queue&) = delete;

  void push(void* value);
  // The oldest value, or null when the queue is empty.
  void* pop();
  // Forgets every value; the nodes go back to the pool.
  void clear();
  int count() const { return count_; }

 private:
  vexa_pointer_queue_node* head_ = nullptr;
  vexa_pointer_queue_node** tail_link_ = &head_;  // the link the next push fills
  int count_ = 0;
};
