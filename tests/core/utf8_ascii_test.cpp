#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/utf8_ascii.h"

namespace {

// The bytes in storage of exactly their size plus the terminator, so that the
// sanitizer catches any read past the end.
std::unique_ptr<char[]> exact(const std::string& bytes) {
  std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
  memcpy(text.get(), bytes.c_str(), bytes.size() + 1);
  return text;
}

struct decode_case {
  std::string bytes;
  std::vector<unsigned int> codes;
};

TEST(Utf8Next, DecodesLenientlyAndStopsAtTheTerminator) {
  const decode_case cases[] = {
      {"", {}},
      {"A", {65}},
      {"\xC3\xBC", {0xFC}},
      {"\xE2\x80\x93", {0x2013}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"\xF7\xBF\xBF\xBF", {0x1FFFFF}},
      {"\xBF", {0x3F}},                // continuation without a lead
      {"\xC3", {0x03}},                // cut at the end
      {"\xE2\x80", {0x80}},            // cut at the end after one continuation
      {"\xF0\x9F\x98", {0x7D8}},       // cut at the end after two
      {"\xE2\x80" "A", {0x80, 65}},    // cut by an ordinary byte, which is kept
      {"\xC3\xC3\xBC", {0x03, 0xFC}},  // cut by the next lead byte
      {"\xF8" "A\xFF", {46, 65, 46}},
  };
  for (const auto& c : cases) {
    const auto text = exact(c.bytes);
    std::vector<unsigned int> codes;
    unsigned int code = 12345;
    for (const char* p = utf8_next(text.get(), &code); p; p = utf8_next(p, &code)) {
      codes.push_back(code);
      ASSERT_LE(p, text.get() + c.bytes.size());
    }
    EXPECT_EQ(codes, c.codes) << c.bytes;
    EXPECT_EQ(code, 0u) << "the terminator decodes as 0";
  }
  unsigned int code = 12345;
  EXPECT_EQ(utf8_next(nullptr, &code), nullptr);
  EXPECT_EQ(code, 0u);
}

struct convert_case {
  std::string utf8;
  std::string ascii;
};

const convert_case kConversions[] = {
    {"M\xC3\xBCller \xE2\x80\x93 \xC2\xAB" "caf\xC3\xA9\xC2\xBB", "Mueller - <<cafe>>"},
    {"\xE4\xB8\x80", "."},  // U+4E00, not in the table
    {"\xF0\x9F\x98\x80", "."},
    {"tab\there\r\n", "tab\there\r\n"},
    {"\x11\x12\x13\x14\x15", "-\"\"''"},
    {"a\x01\x10\x16\x1f\x7f" "b", "ab"},
    // 128-159 in their Windows-1252 meaning
    {"\xC2\x80\xC2\x93hi\xC2\x94\xC2\x85", "EU\"hi\"..."},
    {"\xE2\x82\xAC \xE2\x84\xA2", "EU TM"},
    {"\xC2\xA0\xC2\xBD\xCD\x9A\xE2\x81\x89", " 1/2(inf)!?"},
    // edges of ranges and of the table
    {"\xC3\x80\xC3\x83\xC3\x84\xC3\x85\xC3\x86", "AAAeAAE"},
    {"\xE2\x80\x9F\xE2\x80\xA0\xE2\x80\xA1", "\".."},
    {"\xE2\x84\xA2\xE2\x84\xA3", "TM."},
    {"\xC2\x7F", ""},  // a lead byte cut by DEL: code 2, dropped, then DEL, dropped
    // a decoded 0 ends the text
    {"ab\xC0\x80" "cd", "ab"},
    {"ab\x80" "cd", "ab"},
    // broken sequences
    {"ab\xC3", "ab"},
    {"\xC3" "A", "A"},
    {"a\xF8" "b", "a.b"},
    {"ab\xE2\x80", "abEU"},
};

TEST(Utf8ToAscii, AppendsTheTransliterationToTheBuffer) {
  for (const auto& c : kConversions) {
    const auto text = exact(c.utf8);
    vexa_string_buffer buffer;
    buffer.append("> ");
    utf8_to_ascii(text.get(), buffer);
    EXPECT_EQ(buffer.text(), "> " + c.ascii) << c.utf8;
  }
  vexa_string_buffer buffer;
  utf8_to_ascii(nullptr, buffer);
  EXPECT_STREQ(buffer.text(), "");
}

TEST(Utf8ToAscii, FullBufferCutsTheLastReplacement) {
  vexa_string_buffer buffer;
  buffer.set_quiet(1).append(std::string(5998, 'x').c_str());
  utf8_to_ascii("\xC2\xBD" "more", buffer);
  EXPECT_EQ(buffer.length(), 5999);
  EXPECT_EQ(std::string(buffer.text()).substr(5996), "xx1");
}

TEST(Utf8ToAsciiN, ConvertsIntoTheArray) {
  for (const auto& c : kConversions) {
    const auto text = exact(c.utf8);
    char dest[64];
    EXPECT_EQ(utf8_to_ascii_n(text.get(), dest, sizeof dest), static_cast<int>(c.ascii.size())) << c.utf8;
    EXPECT_EQ(dest, c.ascii) << c.utf8;
  }
}

struct limit_case {
  const char* utf8;
  int size;
  const char* dest;  // null: nothing written
};

TEST(Utf8ToAsciiN, WritesAtMostSizeMinusOneAndCutsAReplacement) {
  const limit_case cases[] = {
      {"x\xC2\xBDy", 3, "x1"}, {"x\xC2\xBDy", 5, "x1/2"}, {"x\xC2\xBDy", 6, "x1/2y"},
      {"abc", 1, ""},          {"abc", 0, nullptr},       {"abc", -3, nullptr},
      {nullptr, 4, ""},
  };
  for (const auto& c : cases) {
    char dest[16];
    memset(dest, '#', sizeof dest);
    const int written = utf8_to_ascii_n(c.utf8, dest, c.size);
    const std::string label = std::string(c.utf8 ? c.utf8 : "null") + " into " + std::to_string(c.size);
    if (c.dest) {
      EXPECT_STREQ(dest, c.dest) << label;
      EXPECT_EQ(written, static_cast<int>(strlen(c.dest))) << label;
      for (int i = c.size; i < 16; ++i) ASSERT_EQ(dest[i], '#') << label << ": byte " << i << " written";
    } else {
      EXPECT_EQ(written, 0) << label;
      EXPECT_EQ(dest[0], '#') << label;
    }
  }
  EXPECT_EQ(utf8_to_ascii_n("abc", nullptr, 8), 0);
}

}  // namespace
