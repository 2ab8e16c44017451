/*
 * Keeps every tick timer in one of three intrusive doubly linked lists, one per state, and drives
 * them all from advance_all. create links a timer into idle and start moves it to pending. Each
 * advance first drains pending, then fires due live timers and retires stopped or deleted ones.
 * Only advance_all frees timers that are not idle.
 */
#include "core/vexa_tick_timer.h"

#include "core/vexa_log.h"

void vexa_tick_timer::list::push_front(vexa_tick_timer* t) {
  t->prev_ = nullptr;
  t->next_ = head;
  if (head) head->prev_ = t;
  head = t;
  if (!tail) tail = t;
  ++count;
}

void vexa_tick_timer::list::push_back(vexa_tick_timer* t) {
  t->next_ = nullptr;
  t->prev_ = tail;
  if (tail) tail->next_ = t;
  tail = t;
  if (!head) head = t;
  ++count;
}

void vexa_tick_timer::list::unlink(vexa_tick_timer* t) {
  if (t->prev_) t->prev_->next_ = t->next_;
  else head = t->next_;
  if (t->next_) t->next_->prev_ = t->prev_;
  else tail = t->prev_;
  t->prev_ = t->next_ = nullptr;
  --count;
}

// One list per state, indexed by the enum's value and created on the first call.
vexa_tick_timer::list& vexa_tick_timer::list_of(state s) {
  static list lists[3];
  return lists[static_cast<int>(s)];
}

int vexa_tick_timer::count(state s) { return list_of(s).count; }

vexa_tick_timer* vexa_tick_timer::create(callback fn, void* user) {
  vexa_tick_timer* timer = new vexa_tick_timer(fn, user);
  list_of(state::idle).push_back(timer);
  return timer;
}

void vexa_tick_timer::move_to(state s, bool at_front) {
  list_of(state_).unlink(this);
  state_ = s;
  if (at_front) list_of(s).push_front(this);
  else list_of(s).push_back(this);
}

void vexa_tick_timer::start(int period_ms, int max_firings) {
  if (deleted_) {
    if (log_level > 0) log_printf("Error in vexa_tick_timer::start(), timer already deleted.\n");
    return;
  }
  period_ms_ = period_ms;
  accumulator_ms_ = period_ms;
  // fire_if_due increments before calling back, so the first callback sees 0.
  fire_count_ = -1;
  max_firings_ = max_firings;
  stopped_ = false;
  // A flash restarted on the tick after its last firing is still live:
  // linking it again would put it in two lists at once.
  if (state_ == state::idle) move_to(state::pending, false);
}

void vexa_tick_timer::delete_timer() {
  if (state_ == state::idle) {
    list_of(state::idle).unlink(this);
    delete this;
    return;
  }
  deleted_ = true;
}

void vexa_tick_timer::fire_if_due(int ms) {
  // With period 200 and ticks of 50, start leaves 200. Advance 1 fires and leaves 0 + 50, advances
  // 2 to 4 reach 200, and advance 5 fires again.
  if (accumulator_ms_ >= period_ms_) {
    ++fire_count_;
    accumulator_ms_ -= period_ms_;
    callback_(user_, this);
    // With max_firings 20, this stops after the callback that sees fire_count 19. The next advance
    // moves the timer to idle.
    if (max_firings_ > 0 && max_firings_ == fire_count_ + 1) stopped_ = true;
  }
  accumulator_ms_ += ms;
}

void vexa_tick_timer::advance_all(int ms) {
  list& pending = list_of(state::pending);
  while (vexa_tick_timer* t = pending.head) {
    if (t->deleted_) {
      pending.unlink(t);
      delete t;
    } else {
      // Pending timers move to live, where the loop below fires them in this same advance. A
      // stopped one goes to idle instead.
      t->move_to(t->stopped_ ? state::idle : state::live, !t->stopped_);
    }
  }
  list& live = list_of(state::live);
  vexa_tick_timer* next = nullptr;
  for (vexa_tick_timer* t = live.head; t; t = next) {
    // A callback never unlinks a live timer (deleting only marks it), so the
    // next one is still linked after the callback returns.
    next = t->next_;
    if (t->deleted_) {
      live.unlink(t);
      delete t;
    } else if (t->stopped_) {
      t->move_to(state::idle, false);
    } else {
      t->fire_if_due(ms);
    }
  }
}
