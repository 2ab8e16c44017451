/*
 * A singly linked list whose nodes every queue takes from, and gives back to, one shared pool.
 * tail_link_ lets push append without walking the list.
 */
#include "core/vexa_pointer_queue.h"

#include <new>

#include "core/vexa_bulk_pool.h"

struct vexa_pointer_queue_node {
  void* value;
  vexa_pointer_queue_node* next;
};

namespace {

vexa_bulk_pool node_pool("vexa_pointer_queue pool", sizeof(vexa_pointer_queue_node), 4096);

}  // namespace

void vexa_pointer_queue::push(void* value) {
  auto* n = new (node_pool.take()) vexa_pointer_queue_node{value, nullptr};
  *tail_link_ = n;
  tail_link_ = &n->next;
  ++count_;
}

void* vexa_pointer_queue::pop() {
  vexa_pointer_queue_node* n = head_;
  if (!n) return nullptr;
  head_ = n->next;
  // Once the last node leaves, the tail link must point at head_ again, or the next push would
  // write into the node just given back to the pool.
  if (!head_) tail_link_ = &head_;
  --count_;
  void* value = n->value;
  node_pool.give_back(n);
  return value;
}

void vexa_pointer_queue::clear() {
  while (head_) {
    vexa_pointer_queue_node* n = head_;
    head_ = n->next;
    node_pool.give_back(n);
  }
  tail_link_ = &head_;
  count_ = 0;
}
