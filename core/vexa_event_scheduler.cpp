/*
 * Runs posted events on the thread that calls run_due_events. post_event stamps each event with a
 * due time in clock microseconds and pushes it onto a pending list under pending_mutex_.
 * run_due_events moves the pending events into the waiting list, then runs and deletes every event
 * whose time has come. The scheduler owns every event posted to it.
 */
#include "core/vexa_event_scheduler.h"

#include "core/vexa_clock.h"

vexa_event_c1_i1_i2::vexa_event_c1_i1_i2(callback fn, const char* text, int i1, int i2)
    : fn_(fn), text_(text ? text : ""), text_is_null_(text == nullptr), i1_(i1), i2_(i2) {}

void vexa_event_c1_i1_i2::run() {
  if (fn_) fn_(text_is_null_ ? nullptr : text_.c_str(), i1_, i2_);
}

vexa_event_scheduler& vexa_event_scheduler::instance() {
  static vexa_event_scheduler the_scheduler;
  return the_scheduler;
}

vexa_event_scheduler::~vexa_event_scheduler() {
  for (vexa_event_base* list : {waiting_, pending_head_}) {
    while (list) {
      vexa_event_base* next = list->next;
      delete list;
      list = next;
    }
  }
}

void vexa_event_scheduler::post_event(vexa_event_base* event, int delay_ms) {
  if (!event) return;
  event->due_us = static_cast<int64_t>(clock_us()) + static_cast<int64_t>(delay_ms) * 1000;
  std::lock_guard<std::mutex> guard(pending_mutex_);
  event->next = pending_head_;
  pending_head_ = event;
  // The first event pushed stays the tail, so run_due_events can splice the whole pending list in
  // front of waiting_ in one step.
  if (!pending_tail_) pending_tail_ = event;
}

void vexa_event_scheduler::run_due_events() {
  const int64_t now = static_cast<int64_t>(clock_us());
  // events_mutex_ stays held while callbacks run; a callback may post, since posting takes only
  // pending_mutex_, which is released before any event runs.
  std::lock_guard<std::mutex> guard(events_mutex_);
  {
    std::lock_guard<std::mutex> pending_guard(pending_mutex_);
    if (pending_head_) {
      pending_tail_->next = waiting_;
      waiting_ = pending_head_;
      pending_head_ = pending_tail_ = nullptr;
    }
  }
  vexa_event_base** link = &waiting_;
  while (*link) {
    vexa_event_base* event = *link;
    // An event with a due time of zero or less runs at once, like one that has fallen due; each
    // event is unlinked before it runs.
    if (event->due_us > 0 && event->due_us > now) {
      link = &event->next;
      continue;
    }
    *link = event->next;
    event->run();
    delete event;
  }
}
