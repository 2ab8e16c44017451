// The main window's 20 ms tick and its close request, without the toolkit:
// the state the tick works on (flags, the queued notice and web address,
// the flush counter, the exit countdown) and the order in which it runs the
// main loop, the tick timers and the window's hooks.
#pragma once

#include "app/main_window_hooks.h"
#include "core/vexa_string_buffer.h"

class main_window_tick {
 public:
  static constexpr int kTickMs = 20;
  static constexpr int kExitTicks = 20;
  static constexpr int kUrlSize = 1024;

  explicit main_window_tick(main_window_hooks& hooks) : hooks_(hooks) {}
  main_window_tick(const main_window_tick&) = delete;
  main_window_tick& operator=(const main_window_tick&) = delete;

  // The window's construction is complete: the tick may run.
  void mark_constructed() { constructed_ = true; }

  // The timer handler, every kTickMs.
  void on_timer();
  // The window's close event; true when it was vetoed (the player is asked
  // first unless the exit countdown is closing the window).
  bool on_close(bool can_veto);

  // Every way of quitting comes here: the countdown lets a last command
  // reach the server before the window closes.
  void system_shutdown_handler();
  // Opens the address in the browser on the next tick.
  void open_url(const char* address);
  // The browser did not take the address: the notice says so next tick.
  void browser_failed(const char* address);
  // Appends text to the notice shown on the main display on the next tick.
  void queue_notice(const char* text);

  void set_layout_dirty() { layout_dirty_ = true; }
  // A resize has just laid the panes out.
  void clear_layout_dirty() { layout_dirty_ = false; }
  void set_status_dirty() { status_dirty_ = true; }
  void request_focus_reassert() { focus_reassert_ = true; }
  void set_login_state(int state) { login_state_ = state; }
  int login_state() const { return login_state_; }
  int exit_countdown() const { return exit_countdown_; }

 private:
  void show_pending_notice();
  void open_pending_url();
  void count_unflushed_tick();
  void run_exit_countdown();

  main_window_hooks& hooks_;
  bool constructed_ = false;
  bool focus_reassert_ = false;
  bool layout_dirty_ = false;
  bool status_dirty_ = false;
  int login_state_ = 0;
  int exit_countdown_ = 0;
  // Set by a quit that already stayed for unsaved settings, or by a signal.
  bool leave_unsaved_ = false;
  int flush_count_ = 0;
  bool notice_pending_ = false;
  vexa_string_buffer pending_notice_;
  bool url_pending_ = false;
  char pending_url_[kUrlSize] = {};
};
