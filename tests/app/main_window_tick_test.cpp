// The main window's tick and close handling against a window that records
// what it is asked to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <csignal>

#include "app/main_window_tick.h"
#include "app/quit_signal.h"
#include "app/vexa_main_loop.h"
#include "tests/app/recording_hooks.h"
#include "tests/support/log_capture.h"
#include "tests/support/moved_clock.h"

namespace {

using calls = std::vector<std::string>;

class MainWindowTick : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(start_main_loop(), 1);
    tick_.mark_constructed();
  }
  void run_ticks(int count) {
    for (int i = 0; i < count; ++i) tick_.on_timer();
  }

  moved_clock clock_;
  recording_hooks window_;
  main_window_tick tick_{window_};
};

// The window never closes here, so the forced exit must come: exactly 20
// ticks after the request, one tick after the ordered close.
TEST_F(MainWindowTick, ExitRequestClosesInOrderThenForcesExitTwentyTicksLater) {
  log_capture log(2);
  tick_.system_shutdown_handler();
  EXPECT_TRUE(log.contains("vexa_mw system_shutdown_handler.\n"));
  run_ticks(18);
  EXPECT_EQ(window_.take(), calls{});
  run_ticks(1);
  EXPECT_EQ(window_.take(), (calls{"save positions", "save config", "release audio", "destroy"}));
  EXPECT_TRUE(log.contains("vexa_mw::shutdown - requested exit\n"));
  run_ticks(1);
  EXPECT_EQ(window_.take(), calls{"exit 0"});
  EXPECT_TRUE(log.contains("vexa_mw::shutdown flag 1.\nvexa_mw::shutdown - exit forced.\n"));
  run_ticks(3);
  EXPECT_EQ(window_.take(), calls{});
}

// Settings that cannot be saved are not lost in silence: the first quit
// stays open with a word to the player, the next one leaves anyway.
TEST_F(MainWindowTick, AQuitWhoseSettingsCannotBeSavedStaysOpenOnce) {
  window_.config_saves = false;
  tick_.system_shutdown_handler();
  run_ticks(19);
  EXPECT_EQ(window_.take(), (calls{"save positions", "save config"}));
  EXPECT_EQ(tick_.exit_countdown(), 0);
  run_ticks(25);
  const calls shown = window_.take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("notice The client stays open so that your settings are not lost.", 0), 0u) << shown[0];

  tick_.system_shutdown_handler();
  run_ticks(20);
  EXPECT_EQ(window_.take(), (calls{"save positions", "save config", "release audio", "destroy", "exit 0"}));
}

// A signal wants the client gone: unsaved settings do not hold it.
TEST_F(MainWindowTick, ASignalLeavesEvenWithUnsavedSettings) {
  window_.config_saves = false;
  install_quit_signal_handlers();
  raise(SIGTERM);
  run_ticks(20);
  EXPECT_EQ(window_.take(), (calls{"save positions", "save config", "release audio", "destroy", "exit 0"}));
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

// A desktop session that ends, or Ctrl+C in a terminal, quits the orderly
// way; a second signal during the countdown does not start it again.
TEST_F(MainWindowTick, TerminationSignalStartsTheExitCountdownOnce) {
  install_quit_signal_handlers();
  raise(SIGTERM);
  run_ticks(1);
  EXPECT_EQ(tick_.exit_countdown(), 19);
  raise(SIGINT);
  run_ticks(1);
  EXPECT_EQ(tick_.exit_countdown(), 18);
  run_ticks(18);
  EXPECT_EQ(window_.take(), (calls{"save positions", "save config", "release audio", "destroy", "exit 0"}));
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

TEST_F(MainWindowTick, CloseEventIsVetoedAndAskedUnlessTheCountdownIsClosing) {
  EXPECT_TRUE(tick_.on_close(true));
  EXPECT_EQ(window_.take(), calls{"verify exit"});

  const calls final_close{"save positions", "save config", "destroy"};
  EXPECT_FALSE(tick_.on_close(false));
  EXPECT_EQ(window_.take(), final_close);

  tick_.system_shutdown_handler();
  run_ticks(19);
  window_.take();
  ASSERT_EQ(tick_.exit_countdown(), 1);
  EXPECT_FALSE(tick_.on_close(true));
  EXPECT_EQ(window_.take(), final_close);
}

TEST_F(MainWindowTick, NothingRunsBeforeConstructionIsComplete) {
  log_capture log(2);
  main_window_tick early{window_};
  early.request_focus_reassert();
  early.set_layout_dirty();
  early.queue_notice("hello");
  early.on_timer();
  EXPECT_EQ(window_.take(), calls{});
  EXPECT_TRUE(log.contains("vexa_mw::OnTimer() - constructor not finished?\n"));
}

TEST_F(MainWindowTick, FlagsAndNoticeRunOnTheNextTickOnce) {
  tick_.request_focus_reassert();
  tick_.set_status_dirty();
  tick_.queue_notice("one ");
  tick_.queue_notice("two");
  run_ticks(2);
  EXPECT_EQ(window_.take(), (calls{"focus", "notice one two"})) << "status waits for the login";

  tick_.set_login_state(2);
  run_ticks(2);
  EXPECT_EQ(window_.take(), calls{"status"});

  // A new layout sends the status line on the tick after it.
  tick_.set_layout_dirty();
  run_ticks(1);
  EXPECT_EQ(window_.take(), calls{"layout"});
  run_ticks(2);
  EXPECT_EQ(window_.take(), calls{"status"});
}

TEST_F(MainWindowTick, AnAddressTheBrowserRefusesIsNoticedOnTheTickAfter) {
  log_capture log(2);
  const std::string address = "javascript:" + std::string(2000, 'a');
  tick_.open_url(address.c_str());
  const std::string kept = address.substr(0, 1023);
  EXPECT_TRUE(log.contains("open_url() - '" + kept + "'.\n"));
  run_ticks(1);
  EXPECT_EQ(window_.take(), calls{});
  run_ticks(2);
  EXPECT_EQ(window_.take(),
            calls{"notice \n\nSorry, but I can't seem open your browser.\n\n" + kept + "\n\n"});
}

// A line shown reaches the session log's file within one tick.
TEST_F(MainWindowTick, EveryTickFlushesTheSessionLog) {
  run_ticks(5);
  EXPECT_EQ(window_.session_log_flushes, 5);
}

TEST_F(MainWindowTick, UnflushedTextIsFlushedOnItsThirdTick) {
  window_.unflushed_text = true;
  run_ticks(2);
  EXPECT_EQ(window_.take(), calls{});
  run_ticks(1);
  EXPECT_EQ(window_.take(), calls{"flush"});
  run_ticks(3);
  EXPECT_EQ(window_.take(), calls{"flush"});

  // A tick without pending text starts the count again.
  run_ticks(2);
  window_.unflushed_text = false;
  run_ticks(1);
  window_.unflushed_text = true;
  run_ticks(2);
  EXPECT_EQ(window_.take(), calls{});
  run_ticks(1);
  EXPECT_EQ(window_.take(), calls{"flush"});
}

}  // namespace
