// The main window's tick source: a timer of the toolkit's own main loop
// (GLib, under GTK) that calls a function straight away. The tick fires
// fifty times a second; a toolkit timer would pass each one as an event
// through the window's handler tables and then wake the toolkit's idle
// processing of every window, which together cost more than a tick with
// nothing due.
#pragma once

#include <functional>

class vexa_notify_timer {
 public:
  explicit vexa_notify_timer(std::function<void()> on_fire);
  ~vexa_notify_timer();
  vexa_notify_timer(const vexa_notify_timer&) = delete;
  vexa_notify_timer& operator=(const vexa_notify_timer&) = delete;

  // Fires every period_ms until stopped; starting again restarts.
  void Start(int period_ms);
  void Stop();

 private:
  static int fire(void* self);

  std::function<void()> on_fire_;
  unsigned source_ = 0;  // 0: not running
};
