/*
 * Checks that wide_to_utf8 encodes wide text into UTF-8 within a byte budget and that utf8_to_wide
 * turns the result back into the same text. A character whose whole encoding would not fit ends
 * the output instead of being cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/utf8_wide.h"

TEST(Utf8Wide, EncodesAndStopsBeforeACharacterThatWouldNotFit) {
  struct limit_case {
    std::wstring text;
    size_t max_bytes;
    std::string expected;
  };
  // For example, "café" with 4 bytes gives "caf" because é needs 2 bytes. With 2 bytes the 3-byte
  // euro sign does not fit, and the "1" after it is not written either, so encoding stops rather
  // than skipping. An unpaired surrogate becomes a three-byte sequence instead of being encoded as
  // itself.
  const limit_case cases[] = {
      {L"look", 100, "look"},
      {L"look", 2, "lo"},
      {L"caf\u00e9", 4, "caf"},
      {L"caf\u00e9", 5, "caf\xc3\xa9"},
      {L"\u20ac1", 2, ""},
      {L"\u20ac1", 4, "\xe2\x82\xac" "1"},
      {std::wstring(1, static_cast<wchar_t>(0x1F600)), 4, "\xf0\x9f\x98\x80"},
      {std::wstring(1, static_cast<wchar_t>(0xD800)), 4, "\xef\xbf\xbd"},
      {L"", 0, ""},
  };
  for (const limit_case& c : cases) {
    EXPECT_EQ(wide_to_utf8(c.text, c.max_bytes), c.expected) << c.max_bytes;
  }
}

TEST(Utf8Wide, DecodesBackToTheSameText) {
  const std::wstring text = L"say \u00e9t\u00e9 \u20ac " + std::wstring(1, static_cast<wchar_t>(0x1F600));
  EXPECT_EQ(utf8_to_wide(wide_to_utf8(text, 1000)), text);
  EXPECT_EQ(utf8_to_wide(""), L"");
}
