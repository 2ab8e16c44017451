/*
 * Runs one table of calls, each given a null argument. Each call must return its refusal value and
 * log exactly one sanity report naming the function and the null argument.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/vexa_browser.h"
#include "core/vexa_file_lock.h"
#include "core/vexa_files.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_threads.h"
#include "tests/support/log_capture.h"

namespace {

// err is passed to the directory calls but must stay empty: their null-path reports go to the log
// instead.
TEST(NullArguments, AreReportedAsMisuseAndRefused) {
  vexa_file_info info;
  vexa_string_buffer err;
  // call runs the function under test; result is its expected return value and report the expected
  // log text.
  struct null_case {
    std::function<int()> call;
    int result;
    const char* report;
  };
  const null_case cases[] = {
      {[&] { return vexa_recursive_mkdir(nullptr, 0700, &err); }, 0, "Error in vexa_recursive_mkdir(), NULL path."},
      {[&] { return vexa_create_and_check_writeable_directory(nullptr, 0700, &err); }, 0,
       "Error in vexa_create_and_check_writeable_directory(), NULL path."},
      {[] { return vexa_filename_get_file_info(".", nullptr); }, 0,
       "Error in vexa_filename_get_file_info(), NULL dest."},
      {[&] { return vexa_filename_get_file_info(nullptr, &info); }, 0,
       "Error in vexa_filename_get_file_info(), NULL name."},
      {[] { return change_dir(nullptr); }, 0, "Error in change_dir(), NULL path."},
      {[] { return current_dir(nullptr, 10); }, 0, "Error in current_dir(), NULL buffer."},
      {[] { return remove_file(nullptr); }, 0, "Error in remove_file(), NULL path."},
      {[] { return lock_file(nullptr); }, kVexaInvalidLockHandle, "Error in lock_file(), NULL name."},
      {[] { return start_thread("t", nullptr, nullptr); }, 0, "Error in start_thread(), NULL function."},
      {[] { return open_in_browser(nullptr); }, 0, "Error in open_in_browser(), NULL url."},
  };
  for (const auto& c : cases) {
    // A fresh level-1 capture per case, so each report is matched alone.
    log_capture log(1);
    EXPECT_EQ(c.call(), c.result) << c.report;
    // Every report carries the same "vexa_core.sanity " prefix.
    EXPECT_EQ(log.text(), std::string("vexa_core.sanity ") + c.report + "\n");
  }
  EXPECT_STREQ(err.text(), "");
}

}  // namespace
