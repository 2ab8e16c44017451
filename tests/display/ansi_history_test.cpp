/*
 * Drives a real vexa_ansi_display, whose history is kept as colour runs. It checks how runs split
 * and merge, how suspend and resume hold back drawing while the history keeps growing, and what
 * clear_history resets. It also tests, through a subclass of vexa_ansi_stream, the line_completed
 * hook, partial-line flushing and line capture. The debug fill is checked on both a bare stream
 * and a display.
 */
#include <regex>
#include <string>
#include <vector>

#include "tests/display/ansi_stream_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Repeating red does not start a new run, and a green replaced at once by bold blue leaves no
// empty run, so three runs remain. '7' is the code plain text carries.
TEST_F(AnsiDisplayTest, HistoryKeepsOneEntryPerColourRun) {
  ansi("plain \x1b[31mred \x1b[31mstill\n\x1b[32m\x1b[1;34mblue");
  const std::vector<entry_view> expected = {
      {"plain ", "a0a0a0", 0, '7'}, {"red still\n", "aa0000", 0, '1'}, {"blue", "5050ff", 4, '4'}};
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(display.run_count(), 3);
}

// 40000 runs of varying length check that the history neither loses nor reorders entries as it
// grows.
TEST_F(AnsiDisplayTest, HistoryHoldsManyRunsInOrder) {
  std::string text;
  std::vector<std::pair<std::string, int>> expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string red = std::to_string(i);
    const std::string green(static_cast<size_t>(i % 300 + 1), 'g');
    text += "\x1b[31m" + red + "\x1b[32m" + green;
    expected.emplace_back(red, '1');
    expected.emplace_back(green, '2');
  }
  ansi(text);
  const std::vector<entry_view> all = entries();
  ASSERT_EQ(all.size(), expected.size());
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i].text, expected[i].first) << i;
    ASSERT_EQ(all[i].color_code, expected[i].second) << i;
  }
}

// A sparsely coloured burst: one run far longer than an entry holds.
TEST_F(AnsiDisplayTest, ARunLongerThanAnEntryContinuesInTheNextOne) {
  std::string text;
  for (int i = 0; i < 13000; ++i) text += static_cast<char>('a' + i % 26);
  ansi("\x1b[33m" + text + "\x1b[0mend");
  const std::vector<entry_view> all = entries();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].text.size(), 5999u);
  EXPECT_EQ(all[1].text.size(), 5999u);
  EXPECT_EQ(all[0].text + all[1].text + all[2].text, text);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i].color, "aa8800");
  EXPECT_EQ(all[3].text, "end");
}

TEST_F(AnsiDisplayTest, NothingShowsWhileSuspendedAndResumeShowsWhatArrived) {
  ansi("before\n");
  display.suspend_updates();
  ansi("\x1b[31mduring\n\x1b[1mbold");
  display.display_text(" message");
  // While suspended, the rows show only what came before the suspend.
  EXPECT_EQ(rows(), (std::vector<std::string>{"before", ""}));
  // The history goes on growing meanwhile.
  EXPECT_EQ(kept_text(), "before\nduring\nbold message");

  display.resume_updates();
  EXPECT_EQ(rows(), (std::vector<std::string>{"before", "during", "bold message"}));
  // Resume lays out all that arrived and scrolls to the last line.
  EXPECT_EQ(display.display_pos(), display.last_line());
  ansi("after");
  const std::vector<entry_view> all = entries();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], (entry_view{"during\n", "aa0000", 0, '1'}));
  // Text from display_text takes the current bold red and joins its run, and text arriving after
  // resume joins the same run.
  EXPECT_EQ(all[2], (entry_view{"bold messageafter", "ff5555", 4, '1'}));
}

// A reset made while suspended reaches the pane only at resume; after that, the new green applies
// to the next text.
TEST_F(AnsiDisplayTest, AColourChangedWhileSuspendedHoldsAfterResume) {
  ansi("\x1b[7mreversed");
  display.suspend_updates();
  ansi(" more\x1b[0m\x1b[32m");
  // The pane's background is the reverse grey until the resume.
  EXPECT_EQ(recording_surface::hex(display.current_background()), "404040");
  display.resume_updates();
  EXPECT_EQ(recording_surface::hex(display.current_background()), "000000");
  ansi("green");
  EXPECT_EQ(entries().back(), (entry_view{"green", "00aa00", 0, '2'}));
}

// A bare stream freezes its surface instead of holding text back, so text still reaches it, and
// resume thaws without clearing.
TEST_F(AnsiStreamTest, SuspendAndResumeFreezeAndThawTheSurface) {
  ansi("before");
  stream.suspend_updates();
  ansi("during");
  EXPECT_EQ(surface.freezes, 1);
  EXPECT_EQ(surface.shown, "beforeduring");  // the surface keeps it, frozen
  stream.resume_updates();
  EXPECT_EQ(surface.thaws, 1);
  EXPECT_EQ(surface.clears, 0);
}

// A resume with nothing suspended and a second suspend are logged and ignored, leaving one freeze,
// no thaw and the stream still suspended.
TEST_F(AnsiStreamTest, SuspendAndResumeOutOfTurnAreLogged) {
  log_capture log(2);
  stream.resume_updates();
  stream.suspend_updates();
  stream.suspend_updates();
  EXPECT_TRUE(log.contains("Error in vexa_ansi_display::resume_updates(), updates not suspended.\n"));
  EXPECT_TRUE(log.contains("Error in vexa_ansi_display::suspend_updates(), updates already suspended.\n"));
  EXPECT_EQ(stream.suspended(), 1);
  EXPECT_EQ(surface.freezes, 1);
  EXPECT_EQ(surface.thaws, 0);
}

TEST_F(AnsiDisplayTest, ClearHistoryEmptiesEverythingAndReturnsToNormalWhite) {
  ansi("\x1b[1;31mabc\ndef");
  display.clear_history();
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(display.last_line(), 0);
  EXPECT_EQ(display.stream().attr(), 0);
  ansi("x");
  const std::vector<entry_view> expected = {{"x", "a0a0a0", 0, '7'}};
  EXPECT_EQ(entries(), expected);
}

// Records each line the stream hands to line_completed. With echo set it shows text from inside
// the hook, to check that this text does not come back as a new line.
class line_recorder : public vexa_ansi_stream {
 public:
  using vexa_ansi_stream::vexa_ansi_stream;
  std::vector<std::string> lines;
  bool echo = false;

 protected:
  void line_completed(const char* line) override {
    lines.push_back(line);
    if (echo) display_text("echo\n");
  }
};

// Line pieces from separate reads join before reaching the hook. The first flush hands over the
// waiting "thr" and the second adds nothing. For a 7000-character line, the hook's last line holds
// 5999 characters.
TEST(AnsiPartialLines, CompletedLinesGoToTheHookAndAWaitingLineIsFlushedOnDemand) {
  recording_surface surface;
  line_recorder stream(surface);
  const std::string first = "one\ntw";
  const std::string second = "o\n\x1b[31mthr";
  stream.xdisplay_ansi_text(first.data(), static_cast<int>(first.size()));
  stream.xdisplay_ansi_text(second.data(), static_cast<int>(second.size()));
  EXPECT_EQ(stream.lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(stream.has_partial_line());
  stream.flush_partial_line();
  stream.flush_partial_line();
  EXPECT_EQ(stream.lines, (std::vector<std::string>{"one", "two", "thr"}));

  const std::string long_line = std::string(7000, 'x') + "\n";
  stream.display_text(long_line.c_str());
  EXPECT_EQ(stream.lines.back(), std::string(5999, 'x'));
}

// With capture off, text is shown but kept out of the waiting line. "HP 90>" waits across the
// uncaptured text and joins " ready".
TEST(AnsiPartialLines, TextShownWithoutLineCaptureIsShownButStaysOutOfTheLines) {
  recording_surface surface;
  line_recorder stream(surface);
  stream.display_text("HP 90>");
  stream.set_line_capture(0);
  stream.display_text("\n>look<\n----");
  stream.set_line_capture(1);
  stream.display_text(" ready\nThe Square\n");
  EXPECT_EQ(stream.lines, (std::vector<std::string>{"HP 90> ready", "The Square"}));
  EXPECT_EQ(surface.shown, "HP 90>\n>look<\n---- ready\nThe Square\n");
}

TEST(AnsiPartialLines, TextShownByTheHookIsNotFedBackIntoIt) {
  recording_surface surface;
  line_recorder stream(surface);
  stream.echo = true;
  stream.display_text("a\nb\n");
  EXPECT_EQ(stream.lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(surface.shown, "a\nb\necho\necho\n");
}

// Every append but the last is either a newline or one word of letters counting down to b,
// followed by a blank: "b " up to "kjihgfedcb ". The last append reports the character total and
// that total divided by 1000 as kb.
TEST_F(AnsiStreamTest, DebugFillWritesRandomColouredWordsStraightIntoTheSurface) {
  log_capture log(2);
  stream.debug_fill();
  int lines = 0;
  long long characters = 0;
  const std::regex word("([b-k])([a-j]*) ");
  for (size_t i = 0; i + 1 < surface.appends.size(); ++i) {
    const std::string& text = surface.appends[i];
    characters += static_cast<long long>(text.size());
    if (text == "\n") {
      ++lines;
      continue;
    }
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(text, parts, word)) << text;
    for (size_t k = 0; k + 1 < text.size(); ++k) {
      ASSERT_EQ(text[k], static_cast<char>('a' + (text.size() - 1) - k)) << text;
    }
  }
  EXPECT_EQ(lines, vexa_ansi_stream::kDebugFillLines);
  EXPECT_EQ(surface.appends.back(),
            std::to_string(characters) + " characters written (" + std::to_string(characters / 1000) + " kb).");
}

// On a display the fill is kept like any text, and the report counts it.
TEST_F(AnsiDisplayTest, DebugFillReportsTheRecordSizesAndTheHistory) {
  // The report right-aligns counts in eight columns, so the padding is built from the digits of
  // the run count.
  log_capture log(2);
  display.debug_fill();
  EXPECT_EQ(display.kept_lines(), vexa_ansi_stream::kDebugFillLines);
  EXPECT_TRUE(log.contains("size of vexa_render_list           "));
  EXPECT_TRUE(log.contains("entries in render list   " + std::string(8 - std::to_string(display.run_count()).size(), ' ') +
                           std::to_string(display.run_count()) + "\n"));
}

}  // namespace
