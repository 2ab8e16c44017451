/*
 * Tests the logging layer. library_code_notify prints a line only when the level and flags call
 * for it, prefixed by the module name and the set flags' suffixes. Bulk-allocator notices are
 * queued on vexa_event_scheduler and printed by run_due_events, and a hardfail also writes stamped
 * lines at once. The logfile tests cover switching files, keeping one previous log, failed opens,
 * borrowing standard output, and holding early lines until a file opens. Tests that open log files
 * save the global log_level before the calls and restore it afterwards.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "core/library_code_notify.h"
#include "core/vexa_event_scheduler.h"
#include "core/vexa_log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// A null expected means nothing may be printed.
struct notify_case {
  int level;
  int flags;
  int module;
  const char* expected;  // null: nothing printed
};

TEST(LibraryCodeNotify, PrintsByLevelWithModuleAndSuffixesInTableOrder) {
  // For example, softfail (0x002) prints at level 1 but not at level 0, while info (0x100) prints
  // only at level 3. Flags of 0 print nothing even at level 3. Several flags print as suffixes in
  // a fixed order, as 0x006 shows, and an unknown module id is named vexa_unknown.
  const notify_case cases[] = {
      {1, 0x002, 100, "vexa_core.softfail boom\n"},
      {0, 0x002, 100, nullptr},
      {1, 0x100, 100, nullptr},
      {2, 0x100, 100, nullptr},
      {3, 0x100, 100, "vexa_core.info boom\n"},
      {3, 0x000, 100, nullptr},
      {1, 0x006, 203, "vexa_rpc_auth_channel.softfail.sanity boom\n"},
      {1, 0x3ff & ~0x100, 105,
       "vexa_xml.hardfail.softfail.sanity.perf.ferr.fwarn.perr.pwarn.debug boom\n"},
      {1, 0x040, 4242, "vexa_unknown.perr boom\n"},
      {1, 0x080, 306, "vexa_server_rpc_socket.pwarn boom\n"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh capture at its own level.
    log_capture log(c.level);
    library_code_notify("boom", c.flags, c.module);
    EXPECT_EQ(log.text(), c.expected ? c.expected : "") << "flags " << c.flags << " level " << c.level;
  }
}

// A null text is printed as "(null)" rather than refused.
TEST(LibraryCodeNotify, NullTextReachesTheLogAsTheNullMarker) {
  log_capture log(1);
  library_code_notify(nullptr, VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_CORE);
  EXPECT_EQ(log.text(), "vexa_core.softfail (null)\n");
  // The bulk allocator's road: a stamped line at once, and a copy of the
  // text for the main loop to print, neither of which goes through printf.
  log.clear();
  // A bulk-allocator hardfail writes a stamped "bulk_alloc" line at once and queues the module
  // line for later.
  library_code_notify(nullptr, VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_BULK_ALLOCATE);
  EXPECT_NE(log.text().find(": bulk_alloc (null)\n"), std::string::npos) << log.text();
  // The queued copy appears only once the main loop runs due events.
  vexa_event_scheduler::instance().run_due_events();
  EXPECT_NE(log.text().find("vexa_bulk_allocate.hardfail (null)\n"), std::string::npos) << log.text();
}

// An info notice from the bulk allocator prints nothing until run_due_events. A hardfail prints
// its stamped lines at once but still defers the module line.
TEST(LibraryCodeNotify, BulkAllocatorNoticesWaitForTheMainLoop) {
  log_capture log(3);
  library_code_notify("Allocating stuff", VEXA_NOTIFY_INFO, VEXA_MODULE_BULK_ALLOCATE);
  EXPECT_EQ(log.text(), "");
  vexa_event_scheduler::instance().run_due_events();
  EXPECT_EQ(log.text(), "vexa_bulk_allocate.info Allocating stuff\n");

  log.clear();
  library_code_notify("malloc failed", VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_BULK_ALLOCATE);
  const std::string before = log.text();
  EXPECT_NE(before.find(": bulk_alloc malloc failed\n"), std::string::npos);
  EXPECT_NE(before.find(": library_code_notify - Error in bulk allocator, system is probably going down.\n"),
            std::string::npos);
  EXPECT_EQ(before.find("vexa_bulk_allocate.hardfail"), std::string::npos);
  vexa_event_scheduler::instance().run_due_events();
  EXPECT_NE(log.text().find("vexa_bulk_allocate.hardfail malloc failed\n"), std::string::npos);
}

// log_printf adds no newline of its own.
TEST(LogPrintf, WritesExactlyAsFormattedAndCutsLongLines) {
  log_capture log(1);
  log_printf("a%db", 7);
  EXPECT_EQ(log.text(), "a7b");
  log.clear();
  const std::string long_text(20000, 'x');
  log_printf("%s!", long_text.c_str());
  // The 20000 x's plus "!" come out as 10239 x's, so the cut removes the "!".
  EXPECT_EQ(log.text(), std::string(10239, 'x'));
}

// Opening a second file announces the switch in both files. The new file is truncated, so the 5000
// old '~' bytes must not survive.
TEST(Logfile, SwitchingFilesAnnouncesInBothAndStartsTheNewFileAfresh) {
  temp_dir dir;
  const std::string first = dir.file("first.txt");
  const std::string second = dir.file("second.txt");
  write_file(second, std::string(5000, '~'));  // an old, longer log

  const int saved_level = log_level;
  ASSERT_EQ(logfile_open(first.c_str()), 1);
  EXPECT_STREQ(logfile_name(), first.c_str());
  ASSERT_EQ(logfile_open(second.c_str()), 1);
  EXPECT_EQ(logfile_close(), 1);
  // After a close, the name reads as null.
  EXPECT_EQ(logfile_name(), nullptr);
  EXPECT_EQ(logfile_is_open(), 0);
  log_level = saved_level;

  const std::string first_text = read_file(first);
  EXPECT_NE(first_text.find("(warning - opening new logfile '" + second + "', automatically closing this one)\n"),
            std::string::npos);
  const std::string second_text = read_file(second);
  // rfind(..., 0) == 0 checks that the redirect notice is the very first line of the new file.
  EXPECT_EQ(second_text.rfind("(warning - output redirected from previous logfile '" + first + "')\n", 0), 0u);
  EXPECT_NE(second_text.find(": Opening logfile.\n"), std::string::npos);
  EXPECT_NE(second_text.find(": Closing logfile.\n"), std::string::npos);
  EXPECT_EQ(second_text.find('~'), std::string::npos) << "old tail left behind";
}

// Each start keeps the last session's log, one generation deep.
TEST(Logfile, ANewSessionKeepsThePreviousLogOnce) {
  temp_dir dir;
  const std::string log = dir.file("tolvik_log.txt");
  const std::string previous = dir.file("tolvik_log.previous.txt");
  // On the first start there is nothing to keep, so no previous file may appear.
  ASSERT_EQ(logfile_open_keeping_previous(log.c_str(), previous.c_str()), 1);
  EXPECT_EQ(list_directory(dir.path()), "tolvik_log.txt") << "a first start has nothing to keep";
  logfile_write("first session\n");
  logfile_close();

  ASSERT_EQ(logfile_open_keeping_previous(log.c_str(), previous.c_str()), 1);
  logfile_write("second session\n");
  // The second start moved the first session's log into previous and began a new, empty log.
  EXPECT_NE(read_file(previous).find("first session\n"), std::string::npos);
  EXPECT_EQ(read_file(log).find("first session"), std::string::npos);
  logfile_close();

  // The third start replaces previous with the second session, dropping the first session.
  ASSERT_EQ(logfile_open_keeping_previous(log.c_str(), previous.c_str()), 1);
  logfile_close();
  const std::string kept = read_file(previous);
  EXPECT_NE(kept.find("second session\n"), std::string::npos);
  EXPECT_EQ(kept.find("first session"), std::string::npos) << "one generation only";

  // A previous log that cannot be replaced: the new one still opens, and says so.
  write_file(log, "third session\n");
  ASSERT_EQ(remove(previous.c_str()), 0);
  // Making previous a non-empty directory means the old log cannot be moved there. The open must
  // still succeed and write a warning into the new log.
  ASSERT_EQ(mkdir((previous + "/").c_str(), 0700), 0);
  write_file(previous + "/in the way", "x");
  ASSERT_EQ(logfile_open_keeping_previous(log.c_str(), previous.c_str()), 1);
  logfile_close();
  EXPECT_NE(read_file(log).find("Warning in logfile_open_keeping_previous(), unable to keep the previous log as '" +
                                previous + "': "),
            std::string::npos)
      << read_file(log);
}

// A failed open returns 0, leaves no file open and keeps the last good name. Closing then returns
// 0 because nothing is open.
TEST(Logfile, FailedOpenKeepsTheOldNameAndLeavesNothingOpen) {
  temp_dir dir;
  const std::string good = dir.file("good.txt");
  ASSERT_EQ(logfile_open(good.c_str()), 1);
  EXPECT_EQ(logfile_open((dir.path() + "/missing/dir/log.txt").c_str()), 0);
  EXPECT_EQ(logfile_is_open(), 0);
  EXPECT_STREQ(logfile_name(), good.c_str());
  EXPECT_EQ(logfile_close(), 0) << "closing with nothing open reports nothing closed";
  ASSERT_EQ(logfile_open(good.c_str()), 1);
  EXPECT_EQ(logfile_close(), 1);
}

// A stamped line is 14 digits, then ": ", then the pieces separated by spaces and a newline. A
// null piece prints as "(null)".
TEST(Logfile, StampedLinesCarryFourteenDigitsAndEachPiece) {
  log_capture log(1);
  logfile_stamp_pair("tag", "text");
  logfile_stamp(nullptr);
  const std::string text = log.text();
  ASSERT_GE(text.size(), 16u);
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(isdigit(static_cast<unsigned char>(text[i]))) << text;
  EXPECT_EQ(text.substr(14, 11), ": tag text\n");
  EXPECT_EQ(text.substr(text.size() - 9), ": (null)\n");
}

// logfile_open(nullptr) logs to standard output with a null name. Switching to a file must not
// close descriptor 1, which fcntl would report as -1 if it had been closed.
TEST(Logfile, StandardOutputIsBorrowedNeverClosed) {
  const int saved_level = log_level;
  ASSERT_EQ(logfile_open(nullptr), 1);
  EXPECT_EQ(logfile_name(), nullptr);
  temp_dir dir;
  ASSERT_EQ(logfile_open(dir.file("after_stdout.txt").c_str()), 1);
  EXPECT_EQ(logfile_close(), 1);
  log_level = saved_level;
  EXPECT_NE(fcntl(1, F_GETFD), -1) << "descriptor 1 was closed";
  EXPECT_EQ(read_file(dir.file("after_stdout.txt")).rfind("(warning - output redirected from previously opened stdout)\n", 0),
            0u);
}

// At boot the data directory, and so the log file, is chosen after the first
// lines are written: they wait for the file instead of going to the terminal.
TEST(Logfile, LinesBeforeTheFileOpensAreHeldAndWrittenIntoIt) {
  temp_dir dir;
  // Closing first makes sure no file is open before holding begins.
  logfile_close();
  logfile_hold_until_open();
  logfile_write("early one\n");
  log_printf("early %d\n", 2);
  // Held lines must not make the logger fall back to opening standard output.
  EXPECT_EQ(logfile_is_open(), 0) << "held lines opened standard output";
  ASSERT_EQ(logfile_open(dir.file("held.txt").c_str()), 1);
  logfile_write("later\n");
  logfile_close();
  // Held lines land right after the opening line, in the order they were written, and before any
  // later line.
  EXPECT_NE(read_file(dir.file("held.txt")).find(": Opening logfile.\nearly one\nearly 2\nlater\n"),
            std::string::npos);

  logfile_hold_until_open();
  const std::string line(99, 'x');
  // 300 lines of 100 bytes make 30000 bytes. The file must show the cut marker after the last
  // whole line kept and stay under the bound checked below.
  for (int i = 0; i < 300; ++i) logfile_write((line + "\n").c_str());
  EXPECT_EQ(logfile_is_open(), 0);
  ASSERT_EQ(logfile_open(dir.file("full.txt").c_str()), 1);
  logfile_close();
  const std::string text = read_file(dir.file("full.txt"));
  EXPECT_NE(text.find(line + "\n(warning - early log lines cut)\n"), std::string::npos);
  EXPECT_LT(text.size(), 16384u + 200u);
}

}  // namespace
