/*
 * Checks SGR lists with several parameters. Each parameter applies in order and a bad one is
 * skipped. Extended colours of the forms 38;5 and 38;2 map to the nearest palette entry, which may
 * set or clear bold. The 48 forms are read and change nothing, an unknown or short extended form
 * stops the list, and parameters past the sixteenth are ignored.
 */
#include <string>

#include "tests/display/ansi_stream_fixture.h"
#include "tests/support/log_capture.h"

namespace {

struct list_case {
  const char* sequence;  // sent after green ("ESC[32m") was applied
  const char* color;
  int attr;
  const char* background;
};

TEST(AnsiSgrLists, EachParameterAppliesInTurnAndExtendedColoursTakeTheNearestEntry) {
  const list_case cases[] = {
      {"\x1b[1;31m", "ff5555", 4, "000000"},
      {"\x1b[31;1m", "ff5555", 4, "000000"},
      {"\x1b[0;1;33m", "ffff55", 4, "000000"},
      {"\x1b[1;0m", "a0a0a0", 0, "000000"},
      {"\x1b[;m", "a0a0a0", 0, "000000"},
      {"\x1b[1;30m", "55ff55", 4, "000000"},  // a bad parameter is skipped, the rest applies
      {"\x1b[38;5;1m", "aa0000", 0, "000000"},
      {"\x1b[38;5;9m", "ff5555", 4, "000000"},
      {"\x1b[38;5;209m", "ff5555", 4, "000000"},  // salmon
      {"\x1b[38;5;21m", "0000cc", 0, "000000"},
      {"\x1b[38;5;250m", "a0a0a0", 0, "000000"},  // light grey
      {"\x1b[38;2;255;255;255m", "ffffff", 4, "000000"},
      {"\x1b[38;2;0;170;0m", "00aa00", 0, "000000"},
      {"\x1b[38;2;999;0;0m", "aa0000", 0, "000000"},
      {"\x1b[38;5;1;1m", "ff5555", 4, "000000"},
      {"\x1b[1;38;5;2m", "00aa00", 0, "000000"},  // a normal entry ends bold
      {"\x1b[7;38;5;1m", "aa0000", 16, "404040"},  // and keeps reverse
      {"\x1b[48;5;1m", "00aa00", 0, "000000"},
      {"\x1b[48;2;10;20;30;1m", "55ff55", 4, "000000"},
      {"\x1b[38;7;1;31m", "00aa00", 0, "000000"},  // unknown form: the rest is ignored
      {"\x1b[38;5m", "00aa00", 0, "000000"},
      {"\x1b[38;2;1;2m", "00aa00", 0, "000000"},
      {"\x1b[38;5;300m", "00aa00", 0, "000000"},
      {"\x1b[0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1;0;0;31m", "ffffff", 4, "000000"},  // past 16 parameters
  };
  log_capture quiet(0);
  for (const list_case& c : cases) {
    const decoded_after_green result = decode_after_green(c.sequence);
    EXPECT_EQ(result.shown, "x") << c.sequence + 1;
    EXPECT_EQ(result.color, c.color) << c.sequence + 1;
    EXPECT_EQ(result.attr, c.attr) << c.sequence + 1;
    EXPECT_EQ(result.background, c.background) << c.sequence + 1;
  }
}

// Zmud has a pure red in its bold row, so 255;0;0 matches it exactly; in the default palette the
// nearest entry is normal red.
TEST_F(AnsiStreamTest, ExtendedColoursUseTheActivePalette) {
  set_palette(kPaletteZmud);
  ansi("\x1b[38;2;255;0;0mx");
  EXPECT_EQ(text_color(), "ff0000");
  EXPECT_EQ(stream.attr(), 4);
  set_palette(kPaletteDefault);
  ansi("\x1b[0m\x1b[38;2;255;0;0my");
  EXPECT_EQ(text_color(), "aa0000");
}

// Forty nines saturate to 2147483647 instead of wrapping negative, whether alone, after another
// parameter or as an extended index. In "1;999…" the 1 still applies, so the end colour is bold
// green.
TEST_F(AnsiStreamTest, ALongDigitRunSaturatesInsteadOfOverflowing) {
  log_capture log(2);
  const std::string digits(40, '9');
  ansi("\x1b[32m\x1b[" + digits + "mx\x1b[1;" + digits + "my\x1b[38;5;" + digits + "mz");
  EXPECT_EQ(surface.shown, "xyz");
  EXPECT_EQ(text_color(), "55ff55");
  EXPECT_TRUE(log.contains("bad value '2147483647'.\n"));
  EXPECT_EQ(log.text().find("bad value '-"), std::string::npos);
}

}  // namespace
