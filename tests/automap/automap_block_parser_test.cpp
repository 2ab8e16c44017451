/*
 * Checks that parse_automap_block reads a block in a fixed order: a move character, twelve 11-byte
 * boundary lines, eleven 12-byte boundary lines, two sets of twelve 12-byte diagonal lines, eleven
 * 44-byte room lines and a last character. Each line fills its own row of the grid. block_writer
 * builds complete blocks, while raw strings place odd bytes and cut lines at exact spots. Reports
 * are read back through log_capture.
 */
#include <gtest/gtest.h>

#include <string>

#include "automap/vexa_automap_block_parser.h"
#include "tests/automap/automap_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Parses into a default-constructed block, so fields the text never reaches keep their initial
// values.
vexa_automap_block parse(const std::string& text) {
  vexa_automap_block block;
  parse_automap_block(text.data(), text.size(), block);
  return block;
}

// Gives count copies of line, each ended by a newline; a count of 0 gives an empty string.
std::string lines(int count, const std::string& line) {
  std::string t;
  for (int i = 0; i < count; ++i) t += line + "\n";
  return t;
}

// Positions map to sections by parity: even row and odd column for the first boundaries, odd row
// and even column for the second, both even for diagonals, and both odd for rooms.
TEST(AutomapBlockParser, EverySectionFillsItsOwnPositions) {
  const std::string text = block_writer()
                               .move('C')
                               .boundary(0, 1, 2)    // first horizontal boundary
                               .boundary(22, 21, 4)  // last one
                               .boundary(1, 0, 3)    // first vertical boundary
                               .boundary(21, 22, 4)  // last one
                               .diagonals(0, 0, 1, 2)
                               .diagonals(22, 22, 3, 0)
                               .room(1, 1, 5, 6, 7)
                               .room(21, 21, 8, 9, 10)
                               .last('Q')
                               .text();
  const vexa_automap_block b = parse(text);
  const vexa_automap_grid& g = b.grid;
  EXPECT_EQ(b.move, 'C');
  EXPECT_EQ(b.last, 'Q');
  EXPECT_EQ(g.value[0][1], 2);
  EXPECT_EQ(g.value[22][21], 4);
  EXPECT_EQ(g.value[1][0], 3);
  EXPECT_EQ(g.value[21][22], 4);
  EXPECT_EQ(g.value[0][0], 1);
  EXPECT_EQ(g.second[0][0], 2);
  EXPECT_EQ(g.value[22][22], 3);
  EXPECT_EQ(g.second[22][22], 0);
  EXPECT_EQ(g.value[2][2], 4) << "the writer closes every other corner";
  EXPECT_EQ(g.room[1][1].terrain, 5);
  EXPECT_EQ(g.room[1][1].flags, 6);
  EXPECT_EQ(g.room[1][1].seed, 7);
  EXPECT_EQ(g.room[21][21].seed, 10);
  EXPECT_FALSE(g.present(11, 11)) << "a seed of '@' is no room";
}

TEST(AutomapBlockParser, LinesThatAreTooLongOrCutShortAreReportedPerSection) {
  struct overflow_case {
    const char* name;
    std::string text;
    std::string report;
  };
  // An 11-byte line fills a section-1 line exactly, and a 12-byte line fills a line of section 2,
  // 2a or 2b, so the next byte is the first one too many.
  const std::string eleven(11, 'A');
  const std::string twelve(12, 'A');
  // Each case fills the earlier sections with complete lines and then adds one byte too many. For
  // example, 'W' after 12 + 11 + 12 full lines is the thirteenth byte of a section-2b line,
  // reported as 87.
  const overflow_case cases[] = {
      {"section 1, twelfth character", "A" + eleven + "Z\n", "bogus char '90' found in section 1.\n"},
      {"section 2", "A" + lines(12, eleven) + twelve + "Y\n", "bogus char '89' found in section 2.\n"},
      {"section 2a", "A" + lines(12, eleven) + lines(11, twelve) + twelve + "X\n",
       "bogus char '88' found in section 2a.\n"},
      {"section 2b", "A" + lines(12, eleven) + lines(11, twelve) + lines(12, twelve) + twelve + "W\n",
       "bogus char '87' found in section 2b.\n"},
      {"section 3", "A" + lines(12, eleven) + lines(11, twelve) + lines(24, twelve) + std::string(44, 'A') + "V\n",
       "bogus char '86' found in section 3.\n"},
      {"data ends inside a line", "A" + eleven.substr(0, 4), "bogus char '0' found in section 1.\n"},
      {"a byte above 127 counts unsigned", "A" + eleven + "\xc8\n", "bogus char '200' found in section 1.\n"},
  };
  for (const overflow_case& c : cases) {
    // A fresh level-2 capture for each case keeps each report separate.
    log_capture log(2);
    parse(c.text);
    EXPECT_EQ(log.text(), "Error in vexa_automap_renderer::display_socket_data() - " + c.report) << c.name;
  }
  {
    log_capture quiet(1);
    parse("A" + eleven + "Z\n");
    EXPECT_EQ(quiet.text(), "") << "reported only above level 1";
  }
}

TEST(AutomapBlockParser, AnOverlongLineKeepsItsRowAndTheNextLineGoesOn) {
  log_capture log(0);
  // The three extra bytes are dropped, the first row keeps 'B' - 64 = 2 at every odd column, and
  // "C" starts row 2.
  const vexa_automap_block b = parse("A" + std::string(11, 'B') + "DDD\nC\n");
  for (int c = 1; c <= 21; c += 2) EXPECT_EQ(b.grid.value[0][c], 2) << c;
  EXPECT_EQ(b.grid.value[2][1], 3) << "the cut line still counts once";
  EXPECT_EQ(b.grid.value[2][3], 0) << "a short line leaves the rest of its row empty";
}

TEST(AutomapBlockParser, EmptyLinesBetweenLinesDoNotCount) {
  // Blank lines are skipped, so "B", "C" and "D" fill rows 0, 2 and 4. The text ends inside
  // section 1, so no last character is read.
  const vexa_automap_block b = parse("AB\n\n\n\nC\n\nD");
  EXPECT_EQ(b.grid.value[0][1], 2);
  EXPECT_EQ(b.grid.value[2][1], 3);
  EXPECT_EQ(b.grid.value[4][1], 4);
  EXPECT_EQ(b.last, 0);
}

TEST(AutomapBlockParser, TheLastCharacterComesOnlyAfterEverySection) {
  // last() changes full in place, so each text() carries the latest closing byte.
  block_writer full;
  EXPECT_EQ(parse(full.last('A').text()).last, 'A');
  EXPECT_EQ(parse(full.last('B').text() + "trailing").last, 'B');
  // One section-3 line short: the would-be zoom character is a room line.
  std::string text = full.last('A').text();
  // Drops the final room line and its newline, 44 + 1 bytes just before the last byte, so 'A'
  // becomes the first byte of room row 21.
  text.erase(text.size() - 1 - 45, 45);
  const vexa_automap_block b = parse(text);
  EXPECT_EQ(b.last, 0);
  EXPECT_EQ(b.grid.room[21][1].terrain, 'A' - 64);
}

TEST(AutomapBlockParser, EmptyAndMoveOnlyBlocksLeaveAnEmptyGrid) {
  log_capture log(2);
  for (const std::string& text : {std::string(), std::string("A")}) {
    const vexa_automap_block b = parse(text);
    EXPECT_EQ(b.move, text.empty() ? 0 : 'A');
    for (int r = 0; r < vexa_automap_grid::kSide; ++r) {
      for (int c = 0; c < vexa_automap_grid::kSide; ++c) {
        ASSERT_EQ(b.grid.value[r][c], 0);
        ASSERT_FALSE(b.grid.present(r, c));
      }
    }
  }
  EXPECT_EQ(log.text(), "") << "no line was started";
}

TEST(AutomapBlockParser, CharacterValuesPerSection) {
  // Boundaries and rooms: character - 64 over unsigned bytes; diagonals: the
  // low six bits.
  std::string text = "A" + lines(12, "0") + lines(11, "\xff") + lines(12, "D") + lines(12, "\xc4");
  // A four-byte room line: terrain 0xf0, flags 0x7f, seed '0', then '@'.
  text += "\xf0\x7f\x30@\n";
  const vexa_automap_block b = parse(text);
  EXPECT_EQ(b.grid.value[0][1], '0' - 64);
  EXPECT_EQ(b.grid.value[1][0], 255 - 64);
  // 'D' (0x44) and 0xc4 differ only in bit 7, so both give 4.
  EXPECT_EQ(b.grid.value[0][0], 4);
  EXPECT_EQ(b.grid.second[0][0], 4);
  EXPECT_EQ(b.grid.room[1][1].terrain, 0xf0 - 64);
  EXPECT_EQ(b.grid.room[1][1].flags, 0x7f - 64);
  EXPECT_EQ(b.grid.room[1][1].seed, '0' - 64);
  // '0' - 64 is -16, not 0.
  EXPECT_TRUE(b.grid.present(1, 1)) << "any seed but 0 is a room";
}

}  // namespace
