/*
 * Tests the base64 helpers. base64_encode appends the standard alphabet, with '=' padding, to a
 * vexa_string_buffer, and base64_decode writes bytes into a caller's buffer of a given size.
 * Decoding is lenient: padding may be left out, the first '=' ends the text, and a character
 * outside the alphabet counts as value 0. Decode returns the number of bytes written, or 0 when
 * the room fills before the text ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/vexa_base64.h"
#include "core/vexa_string_buffer.h"
#include "tests/support/log_capture.h"

namespace {

TEST(Base64, EncodesEachGroupWithPadding) {
  const struct {
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xfb\xff", 2), "+/8="},
      {std::string("\0\0\0\xff", 4), "AAAA/w=="},
  };
  for (const auto& c : cases) {
    vexa_string_buffer buffer;
    EXPECT_EQ(base64_encode(buffer, c.bytes.data(), static_cast<int>(c.bytes.size())), 1);
    EXPECT_STREQ(buffer.text(), c.expected);
  }
  vexa_string_buffer buffer;
  buffer.append("Basic ");
  EXPECT_EQ(base64_encode_text(buffer, "user:pw"), 1);
  EXPECT_STREQ(buffer.text(), "Basic dXNlcjpwdw==") << "appends after what is there";
}

// Encoding "abcdef" takes exactly 8 characters. A capacity of 8 already reports success, and
// smaller capacities keep as many leading characters as fit and return 0.
TEST(Base64, EncodeReportsWhetherEverythingFitted) {
  const struct {
    int capacity;
    int result;
    const char* text;
  } cases[] = {
      {9, 1, "YWJjZGVm"},
      {8, 1, "YWJjZGVm"},  // exactly full: every character is there
      {7, 0, "YWJjZGV"},
      {2, 0, "YW"},
  };
  for (const auto& c : cases) {
    vexa_heap_string_buffer buffer(c.capacity);
    buffer.set_quiet(1);
    EXPECT_EQ(base64_encode_text(buffer, "abcdef"), c.result) << "capacity " << c.capacity;
    EXPECT_STREQ(buffer.text(), c.text) << "capacity " << c.capacity;
  }
}

TEST(Base64, DecodesLenientlyWithinTheRoomGiven) {
  const struct {
    const char* text;
    int size;
    int result;
    std::string bytes;  // what lands in dest
  } cases[] = {
      {"YWI=", 2, 2, "ab"},
      {"YWJj", 2, 0, "ab"},  // full and the text goes on
      {"YWJj", 3, 3, "abc"},
      {"YWI", 2, 2, "ab"},  // padding is optional
      {"YQ==", 1, 1, "a"},
      {"YWJj=YWJj", 3, 3, "abc"},  // stops at the first "="
      {"YWJjZA==", 4, 4, "abcd"},
      {"YWJjZ", 3, 0, "abc"},  // a character that would give no byte still needs room
      {"Y!Jj", 3, 3, std::string("`\x02", 2) + "c"},  // "!" counts as "A"
      {"", 4, 0, ""},
      {"=", 0, 0, ""},
      {"A", 0, 0, ""},
      {"Zm9vYmFy", 6, 6, "foobar"},
  };
  for (const auto& c : cases) {
    // Four '#' guard bytes past the given size catch any write beyond the room.
    std::vector<char> dest(static_cast<size_t>(c.size) + 4, '#');
    EXPECT_EQ(base64_decode(dest.data(), c.size, c.text), c.result) << c.text << " into " << c.size;
    EXPECT_EQ(std::string(dest.data(), c.bytes.size()), c.bytes) << c.text << " into " << c.size;
    EXPECT_EQ(std::string(dest.data() + c.size, 4), "####") << "wrote past the room, " << c.text;
  }
}

TEST(Base64, RandomBytesRoundTrip) {
  // The fixed seed gives the same bytes for the lengths 0 to 299 on every run.
  std::mt19937 random(99);
  for (int n = 0; n < 300; ++n) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    vexa_string_buffer text;
    ASSERT_EQ(base64_encode(text, bytes.data(), n), 1);
    // The encoded length is 4 characters for each started group of 3 bytes: for n = 4, (4 + 2) / 3
    // * 4 = 8.
    ASSERT_EQ(text.length(), (n + 2) / 3 * 4);
    std::vector<uint8_t> back(static_cast<size_t>(n) + 1);
    ASSERT_EQ(base64_decode(back.data(), n, text.text()), n);
    back.resize(static_cast<size_t>(n));
    EXPECT_EQ(back, bytes);
  }
}

TEST(Base64, BadArgumentsAreReported) {
  log_capture log(1);
  vexa_string_buffer buffer;
  char dest[4];
  EXPECT_EQ(base64_encode(buffer, nullptr, 3), 0);
  EXPECT_EQ(base64_encode(buffer, "abc", -1), 0);
  EXPECT_EQ(base64_encode_text(buffer, nullptr), 0);
  EXPECT_EQ(base64_decode(nullptr, 4, "YWJj"), 0);
  EXPECT_EQ(base64_decode(dest, 4, nullptr), 0);
  // A length of 0 shows that the refused encode calls appended nothing.
  EXPECT_EQ(buffer.length(), 0);
  // Each refusal logs exactly one sanity line, in the order the calls were made.
  EXPECT_EQ(log.text(),
            "vexa_core.sanity Error in base64_encode(), NULL data.\n"
            "vexa_core.sanity Error in base64_encode(), negative size.\n"
            "vexa_core.sanity Error in base64_encode_text(), NULL text.\n"
            "vexa_core.sanity Error in base64_decode(), NULL dest.\n"
            "vexa_core.sanity Error in base64_decode(), NULL text.\n");
}

}  // namespace
