/*
 * Feeds ANSI and tilde-coded bytes into vexa_ansi_stream over a recording surface and checks the
 * resulting shown text, colours, attributes and log lines. Escapes and tilde codes split across
 * calls must still decode, so the stream has to carry a partial code from one read to the next.
 * Other tests cover how text is cut into surface appends, which bytes vanish or show as dots, and
 * the new-text flag.
 */
#include <string>

#include "tests/display/ansi_stream_fixture.h"
#include "tests/support/log_capture.h"

namespace {

struct sgr_case {
  const char* sequence;  // sent after green ("ESC[32m") was applied
  const char* color;     // text colour afterwards
  int attr;
  const char* log;  // expected log line, or null
};

// Attr bits seen here are 4 for bold, 8 for faint, 2 for blink and 16 for reverse. Blink and
// reverse keep normal green, and 22 takes bold back off. Digits are read as hexadecimal nibbles,
// so 30 is logged as 48 (0x30), 131 as 305 (0x131), and 031 is 0x31, red.
TEST(AnsiMCodes, EachSingleParameterDoesWhatTheTableSays) {
  const sgr_case cases[] = {
      {"\x1b[0m", "a0a0a0", 0, nullptr},
      {"\x1b[m", "a0a0a0", 0, nullptr},
      {"\x1b[1m", "55ff55", 4, nullptr},
      {"\x1b[2m", "005500", 8, nullptr},
      {"\x1b[5m", "00aa00", 2, nullptr},
      {"\x1b[7m", "00aa00", 16, nullptr},
      {"\x1b[1m\x1b[22m", "00aa00", 0, nullptr},
      {"\x1b[31m", "aa0000", 0, nullptr},
      {"\x1b[33m", "aa8800", 0, nullptr},
      {"\x1b[34m", "0000cc", 0, nullptr},
      {"\x1b[35m", "aa00cc", 0, nullptr},
      {"\x1b[36m", "0080aa", 0, nullptr},
      {"\x1b[37m", "a0a0a0", 0, nullptr},
      {"\x1b[031m", "aa0000", 0, nullptr},  // digits are hexadecimal nibbles: 0x031
      {"\x1b[30m", "00aa00", 0, "bad value '48'."},
      {"\x1b[39m", "00aa00", 0, "bad value '57'."},
      {"\x1b[40m", "00aa00", 0, "bad value '64'."},
      {"\x1b[47m", "00aa00", 0, "bad value '71'."},
      {"\x1b[38m", "00aa00", 0, "bad value '56'."},
      {"\x1b[48m", "00aa00", 0, "bad value '72'."},
      {"\x1b[3m", "00aa00", 0, "bad value '3'."},
      {"\x1b[131m", "00aa00", 0, "bad value '305'."},
  };
  for (const sgr_case& c : cases) {
    log_capture log(2);
    const decoded_after_green result = decode_after_green(c.sequence);
    EXPECT_EQ(result.shown, "x") << c.sequence + 1;
    EXPECT_EQ(result.color, c.color) << c.sequence + 1;
    EXPECT_EQ(result.attr, c.attr) << c.sequence + 1;
    if (c.log) {
      EXPECT_TRUE(log.contains(std::string("error in vexa_ansi_display::process_ansi_m_code() - ") + c.log + "\n"))
          << c.sequence + 1;
    } else {
      EXPECT_EQ(log.text(), "") << c.sequence + 1;
    }
  }
}

// Bold picks the bright entry whether it comes before or after the colour. Since the colour does
// not change between x and y, both land in one run.
TEST_F(AnsiStreamTest, BoldAndRedGiveBoldRedInEitherOrder) {
  ansi("\x1b[1m\x1b[31mx");
  EXPECT_EQ(text_color(), "ff5555");
  ansi("\x1b[0m\x1b[31m\x1b[1my");
  EXPECT_EQ(text_color(), "ff5555");
  EXPECT_EQ(surface.runs, "{ff5555}xy");
}

// The 0 reset goes to colour code 0, whose normal entry differs from palette to palette.
TEST_F(AnsiStreamTest, ResetSelectsTheDefaultRowInEveryPalette) {
  const struct {
    int palette;
    const char* color;
  } cases[] = {{kPaletteDefault, "a0a0a0"}, {kPaletteBright, "cccccc"}, {kPaletteZmud, "808080"},
               {kPaletteGmud, "ffffff"}};
  for (const auto& c : cases) {
    set_palette(c.palette);
    ansi("\x1b[1;31m\x1b[0mx");
    EXPECT_EQ(text_color(), c.color);
    EXPECT_EQ(stream.color_code(), 0);
  }
}

// An ESC ending one read and a parameter split between reads must wait for the final byte.
TEST_F(AnsiStreamTest, AnEscapeCutBetweenReadsStillDecodes) {
  ansi("a\x1b");
  ansi("[32mb\x1b[3");
  ansi("1");
  ansi("mc");
  EXPECT_EQ(surface.runs, "{a0a0a0}a{00aa00}b{aa0000}c");
}

// The reverse grey 404040 stays on the pane through a colour change; only the reset brings back
// black.
TEST_F(AnsiStreamTest, ReverseTintsThePaneBackgroundUntilTheNextChange) {
  ansi("\x1b[7mx");
  EXPECT_EQ(recording_surface::hex(surface.background), "404040");
  ansi("\x1b[31my");
  EXPECT_EQ(recording_surface::hex(surface.background), "404040");  // reverse stays: only the colour changed
  ansi("\x1b[0mz");
  EXPECT_EQ(recording_surface::hex(surface.background), "000000");
}

// ESC c clears colour and attributes, and with 5 rows it appends 11 newlines.
TEST_F(AnsiStreamTest, EscCResetsToWhiteAndScrollsTheScreenClear) {
  surface.rows = 5;
  ansi("\x1b[1;31mred\x1b" "c");
  EXPECT_EQ(text_color(), "a0a0a0");
  EXPECT_EQ(stream.attr(), 0);
  EXPECT_EQ(surface.appends.back(), std::string(11, '\n'));

  // White already applied: yellow then white makes it apply again.
  surface.forget();
  ansi("\x1b" "c");
  EXPECT_EQ(surface.set_colors_calls, 2);
  EXPECT_EQ(text_color(), "a0a0a0");
}

// Each unhandled escape drops only its final byte: x (120), the H of a bracket code (72) and 0xE9.
// The last is logged as -23 because it is read as a signed char.
TEST_F(AnsiStreamTest, UnhandledEscapesAreLoggedAndTheirByteDropped) {
  log_capture log(2);
  ansi("a\x1bxb\x1b[5Hc\x1b\xe9" "d");
  EXPECT_EQ(surface.shown, "abcd");
  EXPECT_TRUE(log.contains("process_nonbracket_ansi_code() - got unhandled code 120.\n"));
  EXPECT_TRUE(log.contains("xdisplay_ansi_text() - ignoring unhandled ansi code 72.\n"));
  EXPECT_TRUE(log.contains("process_nonbracket_ansi_code() - got unhandled code -23.\n"));
}

// In ANSI text, tab, newline and 0x1C pass through; carriage return, bell, 0x01 and DEL vanish;
// 0xE9 and 0xFF show as dots. Tilde text also drops a bare ESC, and "~" before 0xE9 keeps the
// tilde and shows the byte as a dot.
TEST_F(AnsiStreamTest, ControlBytesVanishAndHighBytesShowAsDots) {
  ansi("a\tb\r\x07\x01\x7f\x1c\xe9\xff\n");
  EXPECT_EQ(surface.shown, "a\tb\x1c..\n");
  tilde("c\x1b\r\x07\xe9~\xe9\n");
  EXPECT_EQ(surface.shown, "a\tb\x1c..\nc.~.\n");
}

// ~H adds bold (4) and ~F faint (8) to the last colour, ~O goes back to white with attr 0, and ~~
// shows one tilde. After a lower-case letter or control byte the tilde is kept and the control
// byte dropped.
TEST_F(AnsiStreamTest, EachTildeCodeDoesWhatTheTableSays) {
  const struct {
    const char* text;
    const char* shown;
    const char* color;
    int attr;
  } cases[] = {
      {"~Bx", "x", "0000cc", 0},   {"~Cx", "x", "0080aa", 0},    {"~Gx", "x", "00aa00", 0},
      {"~Px", "x", "aa00cc", 0},   {"~Rx", "x", "aa0000", 0},    {"~Wx", "x", "a0a0a0", 0},
      {"~Yx", "x", "aa8800", 0},   {"~R~Hx", "x", "ff5555", 4},  {"~R~Fx", "x", "550000", 8},
      {"~R~H~Ox", "x", "a0a0a0", 0}, {"~~x", "~x", "a0a0a0", 0}, {"~rx", "~rx", "a0a0a0", 0},
      {"~\x01x", "~x", "a0a0a0", 0},
  };
  for (const auto& c : cases) {
    recording_surface fresh;
    vexa_ansi_stream channel(fresh);
    channel.xdisplay_tilde_text(c.text, static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(fresh.shown, c.shown) << c.text;
    EXPECT_EQ(recording_surface::hex(fresh.text_color), c.color) << c.text;
    EXPECT_EQ(channel.attr(), c.attr) << c.text;
  }
}

TEST_F(AnsiStreamTest, TildeTextKeepsEscapedAndUnknownTildes) {
  tilde("~Rhi~~there~Zx");
  EXPECT_EQ(surface.runs, "{aa0000}hi~there~Zx");
}

// A trailing tilde waits for the next read, so "~" followed by "~" in a later read still shows a
// single tilde.
TEST_F(AnsiStreamTest, ATildeCodeCutBetweenReadsStillDecodes) {
  tilde("ab~");
  tilde("Gcd~");
  tilde("~");
  EXPECT_EQ(surface.runs, "{a0a0a0}ab{00aa00}cd~");
}

// An append ends at 1024 characters, after each newline, before an escape and at the end of each
// read. 3000 characters give 1024 + 1024 + 952. Escapes at the very end add no empty append.
TEST_F(AnsiStreamTest, TextReachesTheSurfaceInPiecesOfAtMost1024AtLineEndsEscapesAndReadEnds) {
  ansi(std::string(3000, 'a'));
  ASSERT_EQ(surface.appends.size(), 3u);
  EXPECT_EQ(surface.appends[0].size(), 1024u);
  EXPECT_EQ(surface.appends[1].size(), 1024u);
  EXPECT_EQ(surface.appends[2].size(), 952u);

  surface.forget();
  ansi("one\ntwo\n" + std::string(1500, 'b') + "\nab\x1b[31mcd\x1b[0m\x1b[1m");
  ansi("ef");
  ansi("gh");
  const std::vector<std::string> expected = {"one\n", "two\n", std::string(1024, 'b'), std::string(476, 'b') + "\n",
                                             "ab",    "cd",    "ef",                     "gh"};
  EXPECT_EQ(surface.appends, expected);
}

// display_text leaves the flag alone, while xdisplay calls set it, even with zero bytes.
TEST_F(AnsiStreamTest, NewTextFlagIsSetByArrivingTextOnly) {
  EXPECT_EQ(stream.has_new_text(), 0);
  stream.display_text("client message");
  EXPECT_EQ(stream.has_new_text(), 0);
  ansi("x");
  EXPECT_EQ(stream.has_new_text(), 1);
  stream.clear_new_text();
  EXPECT_EQ(stream.has_new_text(), 0);
  tilde("");
  EXPECT_EQ(stream.has_new_text(), 1);
}

// 0x34 is the character '4', the blue code, and the colour shown is the entry bold blue takes in
// the default palette.
TEST_F(AnsiStreamTest, SetAttrsAndResetColors) {
  stream.set_attrs(0x01, 0x34);
  EXPECT_EQ(text_color(), "5050ff");
  stream.reset_colors();
  EXPECT_EQ(text_color(), "a0a0a0");
  EXPECT_EQ(stream.attr(), 0);
}

}  // namespace
