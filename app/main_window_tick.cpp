/*
 * Drives the main window's periodic tick and its close request through main_window_hooks, so the
 * toolkit window and tests run one sequence. Setters such as open_url and queue_notice only raise
 * flags. Each on_timer pass runs the main loop and tick timers, then drains those flags in a fixed
 * order. Quitting is a countdown started by system_shutdown_handler. Its closing step saves and
 * destroys the window, and the process ends one tick later.
 */
#include "app/main_window_tick.h"

#include <cstdio>

#include "app/quit_signal.h"
#include "app/vexa_main_loop.h"
#include "core/vexa_browser.h"
#include "core/vexa_log.h"
#include "core/vexa_text_copy.h"
#include "core/vexa_tick_timer.h"
#include "net/vexa_login_state.h"

namespace {

// Text the server sends in small pieces shows at the latest on this tick.
constexpr int kFlushAfterTicks = 2;

// Queued when a player's quit cannot save. leave_unsaved_ is set at the same time, so the next
// quit leaves anyway.
constexpr char kStayedForUnsavedSettings[] =
    "The client stays open so that your settings are not lost.  Make room on the disk (or repair the data "
    "directory) and quit again to save them, or quit again to leave without them.\n";

}  // namespace

void main_window_tick::on_timer() {
  if (!constructed_) {
    if (log_level > 1) log_printf("vexa_mw::OnTimer() - constructor not finished?\n");
    return;
  }
  // A signal means the desktop wants the client gone: it leaves even with
  // settings it could not save.
  if (take_quit_request() && exit_countdown_ == 0) {
    // The request is consumed even while a countdown runs, so a signal at that point does not
    // restart the countdown.
    leave_unsaved_ = true;
    system_shutdown_handler();
  }
  if (focus_reassert_) {
    hooks_.focus_input_line();
    focus_reassert_ = false;
  }
  main_loop_pass();
  vexa_tick_timer::advance_all(kTickMs);
  if (login_state_ == kLoggedIn && status_dirty_) {
    hooks_.send_display_status();
    status_dirty_ = false;
  }
  show_pending_notice();
  open_pending_url();
  count_unflushed_tick();
  hooks_.flush_session_log();
  // This runs after the status step, so the status it dirties is sent on the next tick.
  if (layout_dirty_) {
    hooks_.lay_out();
    layout_dirty_ = false;
    status_dirty_ = true;
  }
  run_exit_countdown();
}

void main_window_tick::show_pending_notice() {
  if (!notice_pending_) return;
  hooks_.show_notice(pending_notice_.text());
  notice_pending_ = false;
  pending_notice_.clear();
}

void main_window_tick::open_pending_url() {
  if (!url_pending_) return;
  url_pending_ = false;
  if (!open_in_browser(pending_url_)) browser_failed(pending_url_);
}

// Shown on the next tick: the notice step of this one has run already.
void main_window_tick::browser_failed(const char* address) {
  pending_notice_.append("\n\nSorry, but I can't seem open your browser.\n\n").append(address).append("\n\n");
  notice_pending_ = true;
}

// Counts ticks in a row with unflushed text: 1, 2, then 3 exceeds kFlushAfterTicks and flushes. A
// tick with nothing pending resets the count to 0.
void main_window_tick::count_unflushed_tick() {
  if (!hooks_.display_has_unflushed_text()) {
    flush_count_ = 0;
    return;
  }
  if (++flush_count_ > kFlushAfterTicks) {
    hooks_.flush_display();
    flush_count_ = 0;
  }
}

// Starting from kExitTicks of 20, the tick that takes the countdown from 2 to 1 runs the closing
// step below. The next tick, from 1 to 0, ends the process.
void main_window_tick::run_exit_countdown() {
  if (exit_countdown_ > 0) {
    if (log_level > 1) log_printf("vexa_mw::shutdown flag %d.\n", exit_countdown_);
    if (--exit_countdown_ == 0) {
      if (log_level > 1) log_printf("vexa_mw::shutdown - exit forced.\n");
      hooks_.exit_process(0);
      return;
    }
  }
  if (exit_countdown_ == 1) {
    if (log_level > 1) log_printf("vexa_mw::shutdown - requested exit\n");
    hooks_.save_popup_positions();
    // Setting the countdown back to 0 cancels the exit, and the notice shows on the next tick.
    if (!hooks_.save_character_config() && !leave_unsaved_) {
      // The player has read why; the next quit leaves whatever happens.
      leave_unsaved_ = true;
      exit_countdown_ = 0;
      queue_notice(kStayedForUnsavedSettings);
      return;
    }
    hooks_.release_audio();
    hooks_.destroy_window();
  }
}

// At countdown 1 the closing step is already destroying the window, so no question is asked. The
// save's result is ignored here.
bool main_window_tick::on_close(bool can_veto) {
  if (log_level > 1) log_printf("vexa_mw::OnClose\n");
  if (exit_countdown_ != 1 && can_veto) {
    hooks_.verify_program_exit();
    return true;
  }
  if (log_level > 1) log_printf("vexa_mw::OnClose() final\n");
  hooks_.save_popup_positions();
  hooks_.save_character_config();
  fflush(stdout);  // never every stream: see character_config::save_config_xml
  hooks_.destroy_window();
  return false;
}

void main_window_tick::system_shutdown_handler() {
  exit_countdown_ = kExitTicks;
  if (log_level > 1) log_printf("vexa_mw system_shutdown_handler.\n");
}

void main_window_tick::open_url(const char* address) {
  if (!address) {
    if (log_level > 0) log_printf("Error in main_window_tick::open_url(), null address.\n");
    return;
  }
  safe_strcpy(pending_url_, address, kUrlSize);
  if (log_level > 1) log_printf("open_url() - '%s'.\n", pending_url_);
  url_pending_ = true;
}

void main_window_tick::queue_notice(const char* text) {
  pending_notice_.append(text);
  notice_pending_ = true;
}
