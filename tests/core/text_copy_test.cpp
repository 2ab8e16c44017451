/*
 * Tests the text helpers safe_strcpy, fget_line, dup_string, free_string and replace_string.
 * Table-driven tests run each case with a fresh log_capture and compare the return value, the
 * stored text and the exact log text; safe_strcpy's dest is prefilled with '#' so any write past
 * the given size shows. fget_line reads from a tmpfile until it returns 0. The string helper tests
 * check that copies are independent, that free_string nulls the pointer and that replacing a field
 * with its own text still works.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/vexa_text_copy.h"
#include "tests/support/log_capture.h"

namespace {

// result is 1 for a full copy and 0 for any loss or bad argument; size is the dest size passed in.
struct copy_case {
  const char* src;
  int size;
  int result;
  const char* dest;  // null: dest untouched
  const char* log;
};

TEST(SafeStrcpy, CopiesWhatFitsAndReportsEveryLoss) {
  const copy_case cases[] = {
      {"hello", 8, 1, "hello", ""},
      {"1234567", 8, 1, "1234567", ""},
      {"12345678", 8, 0, "1234567",
       "vexa_core.sanity Error in safe_strcpy(), overflow of dest, size 8. String was: ->12345678<-\n"},
      {"0123456789", 8, 0, "0123456",
       "vexa_core.sanity Error in safe_strcpy(), overflow of dest, size 8. String was: ->0123456789<-\n"},
      {"", 1, 1, "", ""},
      {"a", 1, 0, "", "vexa_core.sanity Error in safe_strcpy(), overflow of dest, size 1. String was: ->a<-\n"},
      {nullptr, 8, 0, "", "vexa_core.sanity Error in safe_strcpy(), NULL src.\n"},
      {"abc", 0, 0, nullptr, "vexa_core.sanity Error in safe_strcpy(), dest too short.\n"},
      {"abc", -5, 0, nullptr, "vexa_core.sanity Error in safe_strcpy(), dest too short.\n"},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    char dest[32];
    // The '#' fill ends in a terminator at byte 31, so string checks stop inside the array even
    // when nothing was written.
    memset(dest, '#', sizeof dest);
    dest[sizeof dest - 1] = 0;
    const std::string label = std::string(c.src ? c.src : "null") + " into " + std::to_string(c.size);
    EXPECT_EQ(safe_strcpy(dest, c.src, c.size), c.result) << label;
    if (c.dest) {
      EXPECT_STREQ(dest, c.dest) << label;
      // Bytes from size up to 30 must stay '#': "0123456789" into 8 may change only bytes 0 to 7,
      // giving "0123456" plus terminator.
      for (int i = c.size; i < 31; ++i) ASSERT_EQ(dest[i], '#') << label << ": byte " << i << " written";
    } else {
      // With size 0 or below, dest must not be touched at all.
      EXPECT_EQ(dest[0], '#') << label;
    }
    EXPECT_EQ(log.text(), c.log) << label;
  }
}

TEST(SafeStrcpy, NullDestIsReported) {
  log_capture log(1);
  EXPECT_EQ(safe_strcpy(nullptr, "abc", 8), 0);
  EXPECT_EQ(log.text(), "vexa_core.sanity Error in safe_strcpy(), NULL dest.\n");
}

// Copying 20000 'x' into 8 bytes stores seven plus the terminator and must give a single report
// with its quote cut.
TEST(SafeStrcpy, HugeSourceGivesOneCutReport) {
  log_capture log(1);
  const std::string src(20000, 'x');
  char dest[8];
  EXPECT_EQ(safe_strcpy(dest, src.c_str(), sizeof dest), 0);
  EXPECT_STREQ(dest, "xxxxxxx");
  const std::string text = log.text();
  EXPECT_EQ(text.rfind("vexa_core.sanity Error in safe_strcpy(), overflow of dest, size 8. String was: ->xxx", 0), 0u);
  EXPECT_LT(text.size(), 6100u) << "quote not cut";
  EXPECT_EQ(text.find("String Buffer overflow"), std::string::npos) << "second report of the same loss";
}

// Each stored line pairs fget_line's result with the text it left in buf.
struct line_case {
  std::string bytes;
  int size;
  std::vector<std::pair<int, std::string>> lines;  // result and stored text, before the final 0
  const char* log;
};

TEST(FgetLine, SplitsAtEachEndAndCountsStoredPlusOne) {
  const char* overflow_abc =
      "vexa_core.softfail Warning in fget_line(), string overflow.  String was:\nvexa_core.softfail abc\n";
  // Results count stored characters plus one: "ab\n" with size 4 stores "ab" and returns 3;
  // "abc\n" fills all 4 bytes and is logged as an overflow, and for "abcdefgh\nz" the rest of the
  // long line is dropped so the next read gives "z". "\r\n" ends two lines, and an embedded 0 ends
  // one.
  const line_case cases[] = {
      {"a\nb", 16, {{2, "a"}, {2, "b"}}, ""},
      {"", 16, {}, ""},
      {"\n", 16, {{1, ""}}, ""},
      {"a\r\nb\n", 16, {{2, "a"}, {1, ""}, {2, "b"}}, ""},
      {std::string("x\0y", 3), 16, {{2, "x"}, {2, "y"}}, ""},
      {"ab\n", 4, {{3, "ab"}}, ""},
      {"abc\n", 4, {{4, "abc"}}, overflow_abc},
      {"abcdefgh\nz", 4, {{4, "abc"}, {2, "z"}}, overflow_abc},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    fwrite(c.bytes.data(), 1, c.bytes.size(), file);
    rewind(file);
    std::vector<std::pair<int, std::string>> lines;
    // buf holds 16 bytes, at least every size in the table.
    char buf[16];
    int result;
    while ((result = fget_line(file, buf, c.size)) != 0 && lines.size() < 10) lines.emplace_back(result, buf);
    fclose(file);
    EXPECT_EQ(lines, c.lines) << "'" << c.bytes << "' size " << c.size;
    EXPECT_EQ(log.text(), c.log) << "'" << c.bytes << "' size " << c.size;
  }
}

TEST(FgetLine, MissingFileOrBufferIsReportedAndEndsTheRead) {
  log_capture log(1);
  char buf[8];
  // A null file, a null buffer and size 0 each return 0 and log an error without reading from the
  // file.
  EXPECT_EQ(fget_line(nullptr, buf, sizeof buf), 0);
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  fputs("line\n", file);
  rewind(file);
  EXPECT_EQ(fget_line(file, nullptr, 8), 0);
  EXPECT_EQ(fget_line(file, buf, 0), 0);
  EXPECT_EQ(fget_line(file, buf, sizeof buf), 5) << "the failed calls read nothing";
  fclose(file);
  EXPECT_EQ(log.text(),
            "vexa_core.sanity Error in fget_line(), NULL pointer passed in.\n"
            "vexa_core.sanity Error in fget_line(), NULL pointer passed in.\n"
            "vexa_core.sanity Error in fget_line(), buffer too short.\n");
}

TEST(DupString, CopiesAndFreeStringNullsThePointer) {
  char original[] = "sword";
  char* copy = dup_string(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  original[0] = 'S';
  EXPECT_STREQ(copy, "sword");
  free_string(&copy);
  EXPECT_EQ(copy, nullptr);
  free_string(&copy);  // a second free does nothing
  free_string(nullptr);
  EXPECT_EQ(dup_string(nullptr), nullptr);
  char* empty = dup_string("");
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  free_string(&empty);
}

TEST(ReplaceString, TakesACopyEvenOfTheTextItReplaces) {
  char* field = dup_string("Monospace Bold Italic 12");
  // Passing the field's own pointer must leave the same text, so the new value is not read from
  // the storage being replaced.
  replace_string(&field, field);
  EXPECT_STREQ(field, "Monospace Bold Italic 12");
  replace_string(&field, "Sans 9");
  EXPECT_STREQ(field, "Sans 9");
  replace_string(&field, nullptr);
  EXPECT_EQ(field, nullptr);
  // A null target is ignored.
  replace_string(nullptr, "ignored");
}

}  // namespace
