/*
 * Tests the fixed stack buffer vexa_string_buffer and vexa_heap_string_buffer with a chosen
 * capacity: chained appends, null input and overflow. An overflowing append keeps what fits, and
 * the loss is logged only when the buffer is cleared or destroyed, quoting its first 100
 * characters, unless set_quiet was called.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/vexa_string_buffer.h"
#include "tests/support/log_capture.h"

namespace {

TEST(StringBuffer, AppendsChainAndHandleNullAsEachOperationSays) {
  vexa_string_buffer b;
  b.append("n=").append_int(-42).append_char(' ').append_int(0).append_char(' ').append_int(LLONG_MIN);
  EXPECT_STREQ(b.text(), "n=-42 0 -9223372036854775808");
  // append writes "(null)" for a null pointer, while append_line and append_word below add
  // nothing.
  b.clear().append(nullptr);
  EXPECT_STREQ(b.text(), "(null)");
  b.clear().append_line(nullptr).append_word(nullptr);
  EXPECT_STREQ(b.text(), "");
  // append_line stops at the newline and append_word at the tab or space, so the length is 10 + 1
  // + 4 + 1 + 1 = 17.
  b.append_line("first line\nsecond").append("|").append_word("word\tmore").append("|").append_word("a b");
  EXPECT_STREQ(b.text(), "first line|word|a");
  EXPECT_EQ(b.length(), 17);
}

TEST(StringBuffer, OverflowKeepsTheFirst5999AndIsReportedOnClear) {
  log_capture log(1);
  vexa_string_buffer b;
  // The stack buffer holds 5999 characters plus its terminator; the extra 'a' and "more" are lost.
  b.append(std::string(6000, 'a').c_str()).append("more");
  EXPECT_EQ(b.length(), 5999);
  EXPECT_EQ(std::string(b.text()), std::string(5999, 'a'));
  // The loss is not logged at the time of the append, only at clear.
  EXPECT_EQ(log.text(), "");
  b.clear();
  EXPECT_EQ(log.text(),
            "vexa_core.softfail String Buffer overflow, first few chars were ->" + std::string(100, 'a') + "<-\n");
  EXPECT_EQ(b.length(), 0);
}

TEST(StringBuffer, OverflowReportRulesForFullQuietAndDestroyedBuffers) {
  log_capture log(1);
  {
    vexa_string_buffer exact;
    exact.append(std::string(5999, 'b').c_str());
    exact.clear();  // exactly full counts as overflowed
  }
  EXPECT_TRUE(log.contains("->" + std::string(100, 'b') + "<-"));
  log.clear();
  {
    vexa_string_buffer quiet;
    quiet.set_quiet(1).append(std::string(7000, 'c').c_str());
    quiet.clear();
  }
  EXPECT_EQ(log.text(), "");
  {
    vexa_string_buffer dying;
    // The control bytes are shown as dots in the quote, which still has 100 characters: two dots
    // and 98 'd'.
    dying.append("\x01\x7f").append(std::string(7000, 'd').c_str());
  }
  EXPECT_TRUE(log.contains("->.." + std::string(98, 'd') + "<-")) << log.text();
}

TEST(HeapStringBuffer, HasItsChosenCapacityAndReportsLikeTheStackBuffer) {
  log_capture log(1);
  {
    // Capacity 8 keeps eight characters here.
    vexa_heap_string_buffer b(8);
    b.append("0123456789");
    EXPECT_STREQ(b.text(), "01234567");
    EXPECT_TRUE(b.overflowed());
  }
  EXPECT_TRUE(log.contains("->01234567<-"));
  log.clear();
  // With capacity zero nothing is kept, and clear logs nothing.
  vexa_heap_string_buffer none(0);
  none.append("x").append_int(5);
  EXPECT_STREQ(none.text(), "");
  none.clear();
  EXPECT_EQ(log.text(), "") << "a zero-capacity buffer has lost nothing worth reporting";
}

}  // namespace
