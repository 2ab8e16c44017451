// The main loop's pass on a clock the test moves: stall lines and the
// once-a-second socket work.
#include <gtest/gtest.h>

#include "app/vexa_main_loop.h"
#include "net/vexa_server_socket.h"
#include "tests/support/log_capture.h"
#include "tests/support/moved_clock.h"

namespace {

// A socket without a handle that only counts its once-a-second calls.
class second_counter : public vexa_server_socket {
 public:
  explicit second_counter(int* seconds) : seconds_(seconds) {}
  const char* socket_name() override { return "second counter"; }
  const char* socket_kind() override { return "counter"; }
  void read_fd() override {}
  void tick() override {}
  void second_tick() override { ++*seconds_; }
  void write_ready() override {}
  void write_exception() override {}
  bool wants_write_exception() override { return false; }

 private:
  int* seconds_;
};

class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program clock starts half a second into the moved clock's second;
    // from there on it follows the moved clock exactly, without slewing.
    clock_.advance(500);
    ASSERT_EQ(start_main_loop(), 1);
  }
  void TearDown() override { vexa_server_socket::destroy_all(); }

  moved_clock clock_;
};

TEST_F(MainLoop, APassMoreThanASecondLateWritesOneStallLineAtAnyLogLevel) {
  log_capture log(0);
  main_loop_pass();
  clock_.advance(1500);
  main_loop_pass();
  EXPECT_EQ(log.text(), "Main loop stall detected - 1.500 seconds.\n");

  log.clear();
  clock_.advance(900);
  main_loop_pass();
  clock_.advance(1000);
  main_loop_pass();
  EXPECT_EQ(log.text(), "") << "0.9 s and exactly 1 s are no stall";
}

TEST_F(MainLoop, ATenSecondJumpRunsTheSecondWorkOnceAndReportsTheSkip) {
  int seconds = 0;
  new second_counter(&seconds);  // the socket layer owns and deletes it
  log_capture log(3);
  main_loop_pass();
  EXPECT_EQ(seconds, 0);

  clock_.advance(10000);
  main_loop_pass();
  EXPECT_EQ(seconds, 1);
  EXPECT_TRUE(log.contains("Server main loop lag detect - time skip of 10 seconds.")) << log.text();
  EXPECT_TRUE(log.contains("Main loop stall detected - 10.000 seconds.\n"));

  log.clear();
  clock_.advance(1000);
  main_loop_pass();
  EXPECT_EQ(seconds, 2);
  EXPECT_FALSE(log.contains("time skip")) << "the skip is reported once, not caught up";
}

}  // namespace
