/*
 * Tests saving the display's history as an HTML page or plain text. A fixture fixes local time to
 * UTC, so the page title is known and the page can be compared byte for byte with a stored file.
 * Other tests map attribute and colour-code pairs to span classes, check the report strings, and
 * check the failure codes for a path that cannot be opened. A forked child with a small file-size
 * limit checks that a failed write is reported and leaves the earlier file in place.
 */
#include "display/vexa_log_export.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/display/ansi_stream_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/moved_clock.h"
#include "tests/support/required_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Local time is UTC here, so the page title is known.
class LogExportTest : public AnsiDisplayTest {
 protected:
  // tzset is needed for the changed TZ to take effect in this process. The earlier value is kept
  // so the destructor can put it back.
  LogExportTest() {
    const char* tz = getenv("TZ");
    if (tz) saved_tz_ = tz;
    had_tz_ = tz != nullptr;
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  // Removes TZ if it was not set before, rather than leaving "UTC0" behind.
  ~LogExportTest() override {
    if (had_tz_) {
      setenv("TZ", saved_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // The text of the golden page: a line cleared away, then the five runs.
  void show_golden_text() {
    ansi("\x1b[1m\x1b[35mcleared away\n");
    // Drops the bold purple line, so only the text after it is saved.
    display.clear_history();
    ansi("plain <b> & \"q\" '\n");
    ansi("\x1b[1m\x1b[31ma<b & c>d");
    ansi("\x1b[2m\x1b[32mdim green\n");
    ansi("\x1b[0m\x1b[33myellow\x1b[0mend");
  }

  moved_clock clock;
  temp_dir dir;
  std::string saved_tz_;
  bool had_tz_ = false;
};

TEST_F(LogExportTest, HtmlPageMatchesTheHandWrittenPage) {
  show_golden_text();
  set_palette(kPaletteBright);  // the page keeps the default colours
  const std::string path = dir.file("log.html");
  // Must match the stored page exactly, byte for byte.
  ASSERT_EQ(render_get_html_color(display, path.c_str()), kLogSaved);
  EXPECT_EQ(read_file(path), read_file(TOLVIK_DISPLAY_TEST_DATA "/log_export.html"));
}

TEST_F(LogExportTest, HtmlPageIsAcceptedByXmllint) {
  TOLVIK_REQUIRE_PROGRAM(system("xmllint --version >/dev/null 2>&1") == 0, "xmllint (libxml2-utils)");
  show_golden_text();
  const std::string path = dir.file("log.html");
  ASSERT_EQ(render_get_html_color(display, path.c_str()), kLogSaved);
  // Quotes the path for the shell. A non-zero status means xmllint rejected the page.
  EXPECT_EQ(system(("xmllint --html --noout '" + path + "'").c_str()), 0);
}

TEST_F(LogExportTest, PlainTextIsTheShownTextUnchanged) {
  show_golden_text();
  const std::string path = dir.file("log.txt");
  ASSERT_EQ(render_plain_text(display, path.c_str()), kLogSaved);
  // No escaping or colour appears in plain text. The last run has no newline, so neither does the
  // file.
  EXPECT_EQ(read_file(path), "plain <b> & \"q\" '\na<b & c>ddim green\nyellowend");
}

TEST_F(LogExportTest, EmptyHistoryGivesHeaderAndFooterOnly) {
  const std::string path = dir.file("empty.html");
  ASSERT_EQ(render_get_html_color(display, path.c_str()), kLogSaved);
  const std::string page = read_file(path);
  EXPECT_EQ(page.find("<span"), std::string::npos);
  // An empty history still writes the closing markup, with an empty line inside pre.
  const std::string tail = "<body><pre><tt>\n\n</tt></pre></body>\n</html>\n";
  ASSERT_GE(page.size(), tail.size());
  EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
  ASSERT_EQ(render_plain_text(display, dir.file("empty.txt").c_str()), kLogSaved);
  EXPECT_EQ(read_file(dir.file("empty.txt")), "");
}

TEST(LogExportClasses, EachColourCodeAndAttributeGetsItsClass) {
  struct row {
    int attr;
    int color_code;
    const char* expected;
  };
  // A b or d prefix marks bold or dim, and code 0 falls back to white. Blink and reverse keep the
  // plain colour, and codes '8' and 'x' give "bogus".
  const row rows[] = {
      {0, 0, "white"},         {kAnsiAttrBold, 0, "bwhite"}, {kAnsiAttrDim, '7', "dwhite"},
      {0, '1', "red"},         {0, '2', "green"},            {kAnsiAttrBold, '3', "byellow"},
      {kAnsiAttrDim, '4', "dblue"}, {0, '5', "purple"},       {kAnsiAttrBold, '6', "bcyan"},
      // Blink and reverse have no class of their own.
      {kAnsiAttrBlink, '1', "red"}, {kAnsiAttrReverse, '6', "cyan"},
      {0, '8', "bogus"},       {kAnsiAttrBold, 'x', "bogus"},
  };
  temp_dir dir;
  log_capture log(2);
  for (const row& r : rows) {
    // A fresh history for each row, so only that row's codes reach the span.
    null_textctrl_view view;
    vexa_textctrl history(view);
    history.set_codes(r.attr, r.color_code);
    history.append_text("t");
    const std::string path = dir.file("c.html");
    ASSERT_EQ(render_get_html_color(history, path.c_str()), kLogSaved);
    EXPECT_NE(read_file(path).find(std::string("<span class=\"") + r.expected + "\">t</span>"), std::string::npos)
        << r.attr << " " << r.color_code;
  }
  // The bad codes are logged as decimal character values: '8' is 56 and 'x' is 120.
  EXPECT_TRUE(log.contains("error in render_get_html_color() - bad color '56'?\n"));
  EXPECT_TRUE(log.contains("error in render_get_html_color() - bad color '120'?\n"));
}

TEST(LogExportReport, SaysWhatHappenedToTheFile) {
  EXPECT_EQ(log_export_report(true, kLogSaved, "/x/a.html"), "\n\nHTML log saved to file '/x/a.html'.\n\n");
  EXPECT_EQ(log_export_report(false, kLogSaved, "a.txt"), "\n\nPlain text log saved to file 'a.txt'.\n\n");
  EXPECT_EQ(log_export_report(true, kLogNotOpened, "/no/a.html"),
            "\n\nError - unable to open file '/no/a.html'.\nLogfile was not saved!\n\n");
  EXPECT_EQ(log_export_report(false, kLogNotWritten, "a.txt"),
            "\n\nError - unable to write file 'a.txt'.\nLogfile was not saved!\n\n");
}

TEST_F(LogExportTest, UnopenablePathIsReportedAndLeavesNothing) {
  ansi("text");
  const std::string path = dir.file("missing/log.html");
  EXPECT_EQ(render_get_html_color(display, path.c_str()), kLogNotOpened);
  EXPECT_EQ(render_plain_text(display, path.c_str()), kLogNotOpened);
  // The missing subdirectory makes both opens fail, and neither call creates anything in the
  // directory.
  EXPECT_EQ(list_directory(dir.path()), "");
}

// In a child limited to a small file size, as on a full disk: every save
// fails part way, and what was under the name before is kept.
TEST_F(LogExportTest, WriteErrorIsReportedAndLeavesTheOldFile) {
  // Four hundred lines, far past the 1000-byte limit set below.
  for (int i = 0; i < 200; ++i) ansi("\x1b[31mred line\n\x1b[32mgreen line\n");
  const std::string html = dir.file("log.html");
  const std::string text = dir.file("log.txt");
  write_file(html, "old page");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // child.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    limit.rlim_cur = 1000;
    limit.rlim_max = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool both_failed = render_get_html_color(display, html.c_str()) == kLogNotWritten &&
                             render_plain_text(display, text.c_str()) == kLogNotWritten;
    // _exit leaves the child without running the test framework's exit path again.
    _exit(both_failed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a save that could not be written was reported otherwise";
  // Neither a log.txt nor any partial file may be left, and log.html must keep its old text.
  EXPECT_EQ(list_directory(dir.path()), "log.html");
  EXPECT_EQ(read_file(html), "old page");
}

}  // namespace
