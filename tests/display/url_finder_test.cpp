/*
 * Checks extract_url_at, which takes a line, its length and a clicked offset and, on success,
 * gives the address around that offset with its inclusive first and last offsets. It also checks
 * is_url_char, which decides which bytes may belong to an address. Each case names the click by
 * text, so every offset is taken from the line itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/vexa_url_finder.h"

namespace {

struct url_case {
  const char* line;
  const char* clicked;  // the click lands on the first occurrence of this
  const char* url;      // null: no address
};

TEST(UrlFinder, FindsTheAddressAroundAClick) {
  const url_case cases[] = {
      {"see www.abc.xy/x(y).", "abc", "www.abc.xy/x(y)"},
      {"(http://a.bc/d))", "a.bc", "http://a.bc/d"},
      {"(http://a.bc/d))", "(h", nullptr},  // the skipped leading bracket
      {"go to https://x.org/a?b=1, then", "org", "https://x.org/a?b=1"},
      {"ftp://files.x.com/p.", "files", "ftp://files.x.com/p"},
      {"mail joe@abc.com now", "abc", nullptr},
      {"mail joe@abc.com now", "joe", nullptr},
      {"http://joe@abc.com", "abc", "http://joe@abc.com"},
      {"read file.txt", "file", "file.txt"},
      {"read file.text1", "file", nullptr},
      {"a..bc.xy", "bc", nullptr},
      {"x/y.com", "y", nullptr},
      {"abc.xy:8080/p", "abc", "abc.xy:8080/p"},
      {"abc.xy:0", "abc", nullptr},
      {"see www.abc.xy/x(y). ok", ". o", nullptr},  // the dropped trailing dot
      {"see www.abc.xy now", " now", nullptr},   // a blank
      {"'www.abc.xy'", "abc", "www.abc.xy"},
      {"no address here", "add", nullptr},
      {"version 1.2", "1.2", nullptr},
  };
  for (const url_case& c : cases) {
    // strstr takes the first occurrence, so clicked texts such as "(h" or ". o" pin one offset
    // even where the line repeats characters; a clicked text that is absent fails the case at
    // once.
    const char* at = std::strstr(c.line, c.clicked);
    ASSERT_NE(at, nullptr) << c.line;
    const int a = static_cast<int>(at - c.line);
    std::string url;
    int first = -1;
    int last = -1;
    const bool found = extract_url_at(c.line, static_cast<int>(std::strlen(c.line)), a, url, first, last);
    if (!c.url) {
      EXPECT_FALSE(found) << c.line << " at " << a << " gave " << url;
      continue;
    }
    ASSERT_TRUE(found) << c.line << " at " << a;
    EXPECT_EQ(url, c.url);
    EXPECT_EQ(std::string(c.line + first, static_cast<size_t>(last - first + 1)), c.url);
  }
}

TEST(UrlFinder, OffsetsOutsideTheLineFindNothing) {
  std::string url;
  int first = 0, last = 0;
  // In a 10-byte line the valid offsets are 0 to 9, so -1 and 10 both fall outside it.
  EXPECT_FALSE(extract_url_at("www.abc.xy", 10, -1, url, first, last));
  EXPECT_FALSE(extract_url_at("www.abc.xy", 10, 10, url, first, last));
  EXPECT_FALSE(extract_url_at(nullptr, 0, 0, url, first, last));
}

TEST(UrlFinder, UrlCharacters) {
  for (int c = 0; c < 256; ++c) {
    // Bytes up to 34 (controls, space, '!' and '"') and from 127 upward are excluded, as are five
    // punctuation marks, so '#' (35) counts and '!' (33) does not.
    const bool expected = c > 34 && c < 127 && c != '\'' && c != '*' && c != '<' && c != '>' && c != '`';
    EXPECT_EQ(is_url_char(static_cast<unsigned char>(c)), expected) << c;
  }
}

}  // namespace
