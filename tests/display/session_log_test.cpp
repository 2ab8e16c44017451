// The session log of a display: the text as it arrives, in order, as plain
// text or as the log export's HTML page, which is whole on disk after every
// flush; a write error closes the log.
#include "display/vexa_session_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "display/vexa_log_html.h"
#include "tests/display/ansi_stream_fixture.h"
#include "tests/support/moved_clock.h"
#include "tests/support/required_program.h"
#include "tests/support/temp_dir.h"

namespace {

using format = vexa_session_log::format;

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// What makes a page whole: the opening first, the closing tags once and
// last, every span closed.
void expect_whole_page(const std::string& page) {
  std::string header;
  append_log_html_header(header);
  EXPECT_EQ(page.compare(0, header.size(), header), 0) << page;
  EXPECT_EQ(count_of(page, kLogHtmlFooter), 1u) << page;
  const std::string footer = kLogHtmlFooter;
  ASSERT_GE(page.size(), footer.size());
  EXPECT_EQ(page.substr(page.size() - footer.size()), footer) << page;
  EXPECT_EQ(count_of(page, "<span "), count_of(page, "</span>")) << page;
}

class SessionLogTest : public AnsiDisplayTest {
 protected:
  SessionLogTest() { display.set_text_tap(&log); }
  ~SessionLogTest() override { display.set_text_tap(nullptr); }

  void start(format form, const std::string& name) {
    path = dir.file(name);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(log.start(fd, form));
  }

  moved_clock clock;  // the page's title is the same in every header
  temp_dir dir;
  std::string path;
  vexa_session_log log;
};

TEST_F(SessionLogTest, HtmlHoldsTheRunsInOrderWithTheirClassesEscaped) {
  ansi("before the log\n");
  start(format::html, "log.html");
  ansi("plain <b> & \"q\"\n");
  ansi("\x1b[1m\x1b[31ma<b & c>d");
  ansi("\x1b[2m\x1b[32mdim green\r\n");
  display.reset_colors();
  display.display_text("notice\tend\x01\xe9\n");
  ASSERT_TRUE(log.flush());
  std::string expected;
  append_log_html_header(expected);
  expected +=
      "<span class=\"white\">plain &lt;b&gt; &amp; \"q\"\n</span>"
      "<span class=\"bred\">a&lt;b &amp; c&gt;d</span>"
      "<span class=\"dgreen\">dim green\n</span>";
  const std::string page = read_file(path);
  ASSERT_EQ(page.compare(0, expected.size(), expected), 0) << page;
  EXPECT_NE(page.find(">notice\tend..\n</span>"), std::string::npos) << page;
  EXPECT_EQ(page.find("before the log"), std::string::npos);
  expect_whole_page(page);
}

TEST_F(SessionLogTest, PlainTextIsTheTextInOrder) {
  start(format::plain, "log.txt");
  ansi("one <b>\n\x1b[31mtwo\r\n");
  ASSERT_TRUE(log.flush());
  ansi("\x1b[0mthree\n");
  EXPECT_TRUE(log.stop());
  EXPECT_EQ(read_file(path), "one <b>\ntwo\nthree\n");
  ansi("after the stop\n");
  EXPECT_TRUE(log.flush());
  EXPECT_EQ(read_file(path), "one <b>\ntwo\nthree\n");
}

// As a crash would find it: after each flush, without a stop.
TEST_F(SessionLogTest, HtmlFileIsAWholePageAfterEveryFlush) {
  start(format::html, "log.html");
  expect_whole_page(read_file(path));
  for (int i = 0; i < 30; ++i) {
    ansi("\x1b[3" + std::to_string(i % 7) + "mline " + std::to_string(i) + "\n");
    if (i % 3 == 0) ansi("\x1b[1mbold part ");
    ASSERT_TRUE(log.flush());
    const std::string page = read_file(path);
    expect_whole_page(page);
    const size_t at = page.find("line " + std::to_string(i) + "\n");
    ASSERT_NE(at, std::string::npos) << i;
    if (i > 0) {
      EXPECT_LT(page.find("line " + std::to_string(i - 1) + "\n"), at) << i;
    }
  }
}

TEST_F(SessionLogTest, HtmlPageIsAcceptedByXmllintAfterAFlush) {
  TOLVIK_REQUIRE_PROGRAM(system("xmllint --version >/dev/null 2>&1") == 0, "xmllint (libxml2-utils)");
  start(format::html, "log.html");
  ansi("\x1b[1m\x1b[31mred <&> text\n\x1b[0mplain");
  ASSERT_TRUE(log.flush());
  EXPECT_EQ(system(("xmllint --html --noout '" + path + "' 2>&1").c_str()), 0);
}

// A log started later begins in the colour shown at that moment.
TEST_F(SessionLogTest, ALogStartedLaterKeepsTheCurrentColour) {
  ansi("\x1b[1m\x1b[36mcyan ");
  start(format::html, "log.html");
  ansi("still cyan\n");
  ASSERT_TRUE(log.flush());
  EXPECT_NE(read_file(path).find("<span class=\"bcyan\">still cyan\n</span>"), std::string::npos);
}

TEST_F(SessionLogTest, AWriteErrorClosesTheLog) {
  for (const format form : {format::plain, format::html}) {
    const int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    if (form == format::plain) {
      ASSERT_TRUE(log.start(fd, form));
      ansi("lost\n");
      EXPECT_FALSE(log.flush());
    } else {
      // The page's opening is written at once.
      EXPECT_FALSE(log.start(fd, form));
    }
    EXPECT_FALSE(log.running());
    ansi("after\n");
    EXPECT_TRUE(log.flush()) << "a closed log reported a second failure";
  }
}

}  // namespace
