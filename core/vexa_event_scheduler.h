// Deferred work: any thread hands an event to the main loop, which runs the
// due ones once per pass.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class vexa_event_base {
 public:
  vexa_event_base() = default;
  vexa_event_base(const vexa_event_base&) = delete;
  vexa_event_base& operator=(const vexa_event_base&) = delete;
  virtual ~vexa_event_base() = default;
  virtual void run() = 0;

  vexa_event_base* next = nullptr;
  int64_t due_us = 0;  // clock_us(); 0 or negative means now
};

// Calls a callback with a text (an owned copy) and two integers.
class vexa_event_c1_i1_i2 : public vexa_event_base {
 public:
  using callback = void (*)(const char* text, int i1, int i2);
  vexa_event_c1_i1_i2(callback fn, const char* text, int i1, int i2);
  void run() override;

 private:
  callback fn_;
  std::string text_;
  bool text_is_null_;
  int i1_;
  int i2_;
};

class vexa_event_scheduler {
 public:
  vexa_event_scheduler() = default;
  vexa_event_scheduler(const vexa_event_scheduler&) = delete;
  vexa_event_scheduler& operator=(const vexa_event_scheduler&) = delete;
  ~vexa_event_scheduler();

  // Takes ownership of the event. Safe from any thread.
  void post_event(vexa_event_base* event, int delay_ms);
  // Main thread only: runs (and destroys) every event that is due. Events
  // posted since the last pass run first, most recent first.
  void run_due_events();

  static vexa_event_scheduler& instance();

 private:
  std::mutex events_mutex_;
  vexa_event_base* waiting_ = nullptr;
  std::mutex pending_mutex_;
  vexa_event_base* pending_head_ = nullptr;
  vexa_event_base* pending_tail_ = nullptr;
};
