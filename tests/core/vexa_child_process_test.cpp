/*
 * Runs real child processes through vexa_child_process and checks what each child sees and how it
 * ends. It covers the working directory, environment, input pipe and captured output, and a parent
 * descriptor without close-on-exec that must not reach the child. It also checks that the child
 * starts with default signal dispositions and mask, and that a missing program fails start with a
 * logged error.
 */
#include "core/vexa_child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ChildProcess, TalksThroughItsPipesInItsDirectoryAndEnvironment) {
  temp_dir dir;
  // A descriptor of ours without close-on-exec stays ours.
  const int inherited = open("/dev/null", O_RDONLY);
  ASSERT_GT(inherited, 2);
  setenv("TVK_CHILD_TEST", "ours", 1);
  vexa_child_options options;
  options.cwd = dir.path();
  options.env = {"TVK_CHILD_TEST=its own"};
  options.input_pipe = true;
  vexa_child_process child;
  // The shell prints "leaked" if the parent's open descriptor shows under /proc/self/fd, which
  // would add an unexpected first line to the output.
  const std::string check_fd = "[ -e /proc/self/fd/" + std::to_string(inherited) + " ] && echo leaked; ";
  // options.env must override the value the parent set, so the echo shows "its own"; exit 3 is
  // what wait_exit returns.
  ASSERT_TRUE(child.start(
      {"/bin/sh", "-c", check_fd + "read line; echo \"got $line\"; echo \"$TVK_CHILD_TEST\"; pwd; exit 3"}, options));
  ASSERT_TRUE(child.write_input("hello\n"));
  std::string output;
  EXPECT_EQ(child.wait_exit(5000, &output), 3);
  EXPECT_EQ(output, "got hello\nits own\n" + dir.path() + "\n");
  EXPECT_FALSE(child.running());
  unsetenv("TVK_CHILD_TEST");
  close(inherited);
}

TEST(ChildProcess, StartsWithDefaultSignalsWhateverTheParentIgnoresOrBlocks) {
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  // SIGTERM is both ignored and blocked in the parent only around start, then restored. A child
  // inheriting either setting would outlive SIGTERM, and stop would have to fall back to the kill
  // after its grace.
  sigaction(SIGTERM, &ignore, &saved);
  sigset_t term;
  sigset_t saved_mask;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &term, &saved_mask);

  vexa_child_process child;
  const bool started = child.start({"/bin/sleep", "60"});
  sigaction(SIGTERM, &saved, nullptr);
  pthread_sigmask(SIG_SETMASK, &saved_mask, nullptr);
  ASSERT_TRUE(started);
  const auto begin = std::chrono::steady_clock::now();
  child.stop(5000);
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
  // The limit sits well under the 5000 ms grace, so passing it shows that SIGTERM alone ended the
  // child.
  EXPECT_LT(took, 2000) << "ended by SIGTERM, not by SIGKILL after the grace";
  EXPECT_FALSE(child.running());
}

TEST(ChildProcess, MissingProgramIsNoStart) {
  vexa_child_process child;
  {
    log_capture log(1);
    EXPECT_FALSE(child.start({"/nonexistent/program"}));
    EXPECT_TRUE(log.contains("Error in vexa_child_process::start(), unable to start '/nonexistent/program' - "));
  }
  EXPECT_FALSE(child.running());
  vexa_child_options path_search;
  path_search.search_path = true;
  // The same object is reused after a failed start. With search_path the bare name "true" is found
  // on PATH.
  EXPECT_TRUE(child.start({"true"}, path_search));
  EXPECT_EQ(child.wait_exit(5000), 0);
}

}  // namespace
