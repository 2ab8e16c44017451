/*
 * Tests the word and line helpers. next_arg, last_arg and next_line return pointers into the given
 * text, const for const and mutable for mutable. word_equals, is_abbrev, is_abbrev_any and
 * word_in_list compare with case folding of ASCII letters only and look at no more than 400
 * characters. parse_int_arg reads a signed int that saturates at the int limits. A null text is
 * logged and yields null or zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/vexa_word_helpers.h"
#include "tests/support/log_capture.h"

namespace {

// Where a returned pointer lies in its text; -1 for null.
int offset_in(const char* text, const char* result) { return result ? static_cast<int>(result - text) : -1; }

struct pointer_case {
  const char* text;
  int expected;  // offset of the result in text, -1 for null
};

// Blanks are spaces, tabs and newlines, but not carriage returns. Leading blanks, the first word
// and the blanks after it are skipped. For example, "  look   north " gives 9, and "look   " gives
// null because only blanks follow.
TEST(NextArg, PointsAtTheSecondWordOrNull) {
  const pointer_case cases[] = {
      {"  look   north ", 9}, {"look", -1},         {"   ", -1},        {"", -1},
      {"look\tnorth", 5},     {"look\n\n north", 7}, {"look   ", -1},    {"a b c", 2},
      {"look\rnorth", -1},  // a carriage return is part of the word
  };
  for (const auto& c : cases) EXPECT_EQ(offset_in(c.text, next_arg(c.text)), c.expected) << "'" << c.text << "'";
}

// Trailing blanks are passed over, so " a b\t" gives 3, the b. Blank-only or empty text gives the
// text itself at offset 0.
TEST(LastArg, PointsAtTheLastWordOrTheTextItself) {
  const pointer_case cases[] = {
      {"get all bag", 8}, {"   ", 0}, {"", 0}, {"bag  ", 0}, {" a b\t", 3}, {"one two\n", 4}, {"x\r", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(offset_in(c.text, last_arg(c.text)), c.expected) << "'" << c.text << "'";
}

// One break is either pair order (\r\n or \n\r) or a single \r or \n. "a\n\nb" gives 2 because the
// second \n begins a new, empty line. "a\n\r\nb" gives 3 because \n\r counts as one break. The
// result is null when the break ends the text.
TEST(NextLine, OneBreakOfEachKindAndNullWhenNothingFollows) {
  const pointer_case cases[] = {
      {"a\r\nb", 3}, {"a\n\rb", 3}, {"a\n", -1},  {"a\n\nb", 2}, {"a\r\rb", 2}, {"a\rb", 2},
      {"ab", -1},    {"", -1},      {"\n", -1},   {"a\r\n", -1}, {"\r\nx", 2},  {"a\n\r\nb", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(offset_in(c.text, next_line(c.text)), c.expected) << "'" << c.text << "'";
}

// The char* overloads return char*, so writes through the results change the original buffer.
TEST(WordSplitters, MutableTextGivesMutablePointers) {
  char text[] = "say hello\nwave";
  char* word = next_arg(text);
  word[0] = 'H';
  *last_arg(text) = 'W';
  EXPECT_STREQ(text, "say Hello\nWave");
  char* line = next_line(text);
  EXPECT_STREQ(line, "Wave");
}

// Each helper logs once, in call order, under the vexa_core.sanity prefix.
TEST(WordSplitters, NullTextIsReportedAndYieldsNull) {
  log_capture log(1);
  const char* none = nullptr;
  EXPECT_EQ(next_arg(none), nullptr);
  EXPECT_EQ(last_arg(none), nullptr);
  EXPECT_EQ(next_line(none), nullptr);
  EXPECT_EQ(log.text(),
            "vexa_core.sanity Error in next_arg(), NULL pointer passed in.\n"
            "vexa_core.sanity Error in last_arg(), NULL pointer passed in.\n"
            "vexa_core.sanity Error in next_line(), NULL pointer passed in.\n");
}

struct equals_case {
  const char* a;
  const char* b;
  int expected;
};

// Only the first word of each side is compared. "a\r" differs from "a" because the carriage return
// belongs to the word.
TEST(WordEquals, ComparesFirstWordsIgnoringTheCaseOfLettersOnly) {
  const equals_case cases[] = {
      {"look", "LOOK", 1},
      {"look north", "Look\tsouth", 1},
      {"look", "looks", 0},
      {"looks", "look", 0},
      {"", "", 1},
      {"", "a", 0},
      {"a\r", "a", 0},
      {"[", "{", 0},          // differ only in the case bit, but are not letters
      {"\xC4", "\xE4", 0},    // Latin-1 letters are not folded
      {nullptr, "look", 0},
      {"look", nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(word_equals(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
  }
}

// Characters from index 400 on are not compared. A difference at 420 still matches and one at 399
// does not. Words of 400 and 401 characters count as equal, but 399 and 400 do not.
TEST(WordEquals, LooksAtNoMoreThan400Characters) {
  const std::string base(450, 'w');
  std::string late = base;
  late[420] = 'x';
  std::string early = base;
  early[399] = 'x';
  EXPECT_EQ(word_equals(base.c_str(), late.c_str()), 1);
  EXPECT_EQ(word_equals(base.c_str(), early.c_str()), 0);
  EXPECT_EQ(word_equals(std::string(400, 'w').c_str(), std::string(401, 'w').c_str()), 1);
  EXPECT_EQ(word_equals(std::string(399, 'w').c_str(), std::string(400, 'w').c_str()), 0);
}

struct abbrev_case {
  const char* text;
  const char* word;
  int min;
  int expected;
};

// The result is the length of the first typed word when it is a leading part of word at least min
// long, or all of word. A min of zero or below means any length. For example, "//DEBUG 3" gives 7.
// "//de" fails under min 5 since 4 < 5, yet "//x" passes as the whole word. Only the first word of
// word is tried, so "north" does not match "look north".
TEST(IsAbbrev, TypedLeadingPartLongEnoughOrWhole) {
  const abbrev_case cases[] = {
      {"//DEBUG 3", "//debuglevel", 5, 7},
      {"//de", "//debuglevel", 5, 0},
      {"//x", "//x", 5, 3},
      {"//debu", "//debuglevel", 5, 6},
      {"//de", "//debuglevel", 0, 4},
      {"//de", "//debuglevel", -1, 4},
      {"l", "look", 0, 1},
      {"LOOK", "look", 0, 4},
      {"looks", "look", 0, 0},
      {"lx", "look", 0, 0},
      {"lo", "look north", 0, 2},
      {"north", "look north", 0, 0},
      {"", "look", 0, 0},
      {" look", "look", 0, 0},  // a leading blank leaves no typed word
      {"look", "", 0, 0},
      {nullptr, "look", 0, 0},
      {"look", nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.text ? c.text : "null") + " / " + (c.word ? c.word : "null");
    EXPECT_EQ(is_abbrev_min(c.text, c.word, c.min), c.expected) << label << " min " << c.min;
    // is_abbrev agrees with is_abbrev_min at min 0, so only those cases are checked twice.
    if (c.min == 0) {
      EXPECT_EQ(is_abbrev(c.text, c.word), c.expected) << label;
    }
  }
}

// A typed word matching in its first 400 characters returns its whole length, 450, despite the
// difference at 420. One more character than the word still fails.
TEST(IsAbbrev, LooksAtNoMoreThan400CharactersButCountsTheWholeWord) {
  const std::string word(450, 'q');
  std::string late = word;
  late[420] = 'z';
  std::string early = word;
  early[10] = 'z';
  EXPECT_EQ(is_abbrev(late.c_str(), word.c_str()), 450);
  EXPECT_EQ(is_abbrev(early.c_str(), word.c_str()), 0);
  EXPECT_EQ(is_abbrev((word + "q").c_str(), word.c_str()), 0) << "longer than the word";
}

// Each blank-separated word of the list is tried with the same min, and the result is 1 or 0, not
// a length. "//r" fails because its 3 characters are under min 4.
TEST(IsAbbrevAny, AcceptsAgainstAnyWordOfTheList) {
  const abbrev_case cases[] = {
      {"//sus", "//suspend //resume", 4, 1},
      {"//RES now", "//suspend //resume", 4, 1},
      {"//r", "//suspend //resume", 4, 0},
      {"//resume", "  //suspend\t//resume  ", 4, 1},
      {"//suspendx", "//suspend //resume", 4, 0},
      {"", "//suspend", 0, 0},
      {"//x", "", 0, 0},
      {"//x", nullptr, 0, 0},
      {nullptr, "//x", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_abbrev_any(c.text, c.word, c.min), c.expected)
        << (c.text ? c.text : "null") << " / " << (c.word ? c.word : "null");
  }
}

// Only whole words match, ignoring case. An empty first word matches nothing, not even an empty
// list.
TEST(WordInList, MatchesWholeWordsOfTheList) {
  const equals_case cases[] = {
      {"north", "north south", 1}, {"SOUTH", "north south", 1}, {"south x", " north  south ", 1},
      {"nor", "north south", 0},   {"", "north", 0},            {"", "", 0},
      {"east", "", 0},             {nullptr, "north", 0},       {"north", nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(word_in_list(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
  }
}

struct int_case {
  const char* text;
  int result;
  int value;  // stored value; the untouched marker when result is 0
};

// A sign must be followed at once by a digit, and leading blanks are not skipped. Digits stop at
// the first other character. Out-of-range values clamp to INT_MAX or INT_MIN, and on failure value
// keeps its old content.
TEST(ParseIntArg, SignAndDigitRequiredValueSaturates) {
  constexpr int kUntouched = 777;
  const int_case cases[] = {
      {"-12x", 1, -12},
      {"+7", 1, 7},
      {"42 more", 1, 42},
      {"0", 1, 0},
      {"2147483647", 1, INT_MAX},
      {"-2147483648", 1, INT_MIN},
      {"99999999999", 1, INT_MAX},
      {"-99999999999999999999999", 1, INT_MIN},
      {"x1", 0, kUntouched},
      {"-", 0, kUntouched},
      {"+", 0, kUntouched},
      {"--5", 0, kUntouched},
      {" 5", 0, kUntouched},
      {"", 0, kUntouched},
      {nullptr, 0, kUntouched},
  };
  for (const auto& c : cases) {
    int value = kUntouched;
    EXPECT_EQ(parse_int_arg(c.text, &value), c.result) << (c.text ? c.text : "null");
    EXPECT_EQ(value, c.value) << (c.text ? c.text : "null");
  }
  // A null destination still reports success.
  EXPECT_EQ(parse_int_arg("5", nullptr), 1);
}

}  // namespace
