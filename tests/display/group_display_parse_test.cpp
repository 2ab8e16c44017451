/*
 * Checks vexa_group_display::parse_update_line, which reads one line of six integers and a name
 * into a vexa_group_member and returns 1 on success and 0 on failure. Good lines pin down each
 * field, including how the name's marks set the kind. Bad lines must log the zero-based index of
 * the value that failed. Missing text must fail without logging, and long names must be cut.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "display/vexa_group_display.h"
#include "tests/support/log_capture.h"

namespace {

// One parse case: the text and every field it must yield. In these cases a name wrapped in dots
// gives kind 1, one wrapped in dashes kind 2, and a bare name kind 0.
struct good_line {
  const char* text;
  int hp, hp_max, mana, mana_max, move, move_max;
  int kind;
  const char* name;
};

TEST(GroupDisplayParse, LinesOfEachKind) {
  const good_line cases[] = {
      {"100 120 50 80 90 90 Aldric", 100, 120, 50, 80, 90, 90, 0, "Aldric"},
      {"20 20 0 0 30 30 .wolf.", 20, 20, 0, 0, 30, 30, 1, "wolf"},
      {"5 9 0 0 1 1 -a-b-", 5, 9, 0, 0, 1, 1, 2, "a-b"},
      {"1 1 1 1 1 1 .a.b.", 1, 1, 1, 1, 1, 1, 1, "a.b"},
      {"1 1 1 1 1 1 .wolf", 1, 1, 1, 1, 1, 1, 1, "wolf"},
      {"1 1 1 1 1 1 -wolf.\r\nnext", 1, 1, 1, 1, 1, 1, 2, "wolf"},
      {"1 1 1 1 1 1 .wo\rlf", 1, 1, 1, 1, 1, 1, 1, "wo"},
      {"+5 -3 0 0 1 1 Bob", 5, -3, 0, 0, 1, 1, 0, "Bob"},
      {"1\t2 3  4 5 6 \t Sir Bob the Bold", 1, 2, 3, 4, 5, 6, 0, "Sir Bob the Bold"},
      // A number is the leading integer of its word.
      {"12abc 5 6 7 8 9 Al", 12, 5, 6, 7, 8, 9, 0, "Al"},
      {"99999999999999 -99999999999999 0 0 0 0 Big", INT_MAX, INT_MIN, 0, 0, 0, 0, 0, "Big"},
      {"1 2 3 4 5 6 Aldric\nBob", 1, 2, 3, 4, 5, 6, 0, "Aldric"},
      // Nothing after the numbers: a member without a name.
      {"1 2 3 4 5 6", 1, 2, 3, 4, 5, 6, 0, ""},
      {"1 2 3 4 5 6\n7 8 9 10 11 12 Bob", 1, 2, 3, 4, 5, 6, 0, ""},
  };
  // The name ends at the first CR or LF. Numbers beyond the int range come back as INT_MAX or
  // INT_MIN rather than wrapping.
  for (const good_line& c : cases) {
    SCOPED_TRACE(c.text);
    vexa_group_member m;
    ASSERT_EQ(vexa_group_display::parse_update_line(c.text, m), 1);
    EXPECT_EQ(m.hp, c.hp);
    EXPECT_EQ(m.hp_max, c.hp_max);
    EXPECT_EQ(m.mana, c.mana);
    EXPECT_EQ(m.mana_max, c.mana_max);
    EXPECT_EQ(m.move, c.move);
    EXPECT_EQ(m.move_max, c.move_max);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.name, c.name);
  }
}

// The offset counts values, not characters. In "100 120 x 80 ..." the 'x' is value 2. In "1 2 3\n4
// ..." the line stops after three values, so value 3 is missing.
TEST(GroupDisplayParse, BadValuesAreLoggedWithTheirOffset) {
  struct bad_line {
    const char* text;
    int offset;
  };
  const bad_line cases[] = {
      {"100 120 x 80 90 90 Aldric", 2},
      {" 1 2 3 4 5 6 Lead", 0},
      {"+ 1 2 3 4 5 6 Sign", 0},
      {"1 2 3 4 5 .wolf.", 5},
      // The line ends early: the numbers of the next line are not taken.
      {"1 2 3\n4 5 6 7 8 9 Bob", 3},
      {"1 2 3 4 5\r\n6 Bob", 5},
  };
  for (const bad_line& c : cases) {
    SCOPED_TRACE(c.text);
    log_capture log(2);
    vexa_group_member m;
    EXPECT_EQ(vexa_group_display::parse_update_line(c.text, m), 0);
    EXPECT_EQ(log.text(),
              "vexa_group_display::parse_update_line() - bad value at offset " + std::to_string(c.offset) + ".\n");
  }
}

// Both a null pointer and an empty string return 0 and leave the log empty.
TEST(GroupDisplayParse, NoTextGivesNoMemberSilently) {
  log_capture log(3);
  vexa_group_member m;
  EXPECT_EQ(vexa_group_display::parse_update_line(nullptr, m), 0);
  EXPECT_EQ(vexa_group_display::parse_update_line("", m), 0);
  EXPECT_EQ(log.text(), "");
}

// A 7000-character name is kept only up to kMaxNameLength characters, and the line still parses.
TEST(GroupDisplayParse, LongNamesAreCut) {
  const std::string line = "1 1 1 1 1 1 " + std::string(7000, 'n');
  vexa_group_member m;
  ASSERT_EQ(vexa_group_display::parse_update_line(line.c_str(), m), 1);
  EXPECT_EQ(m.name.size(), static_cast<size_t>(vexa_group_display::kMaxNameLength));
}

}  // namespace
