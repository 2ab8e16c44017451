#include <regex>
#include <string>
#include <vector>

#include "tests/display/ansi_stream_fixture.h"
#include "tests/support/log_capture.h"

namespace {

struct entry_view {
  std::string text;
  std::string color;
  int attr;
  int color_code;
  bool operator==(const entry_view& o) const {
    return text == o.text && color == o.color && attr == o.attr && color_code == o.color_code;
  }
};

std::vector<entry_view> entries(vexa_ansi_stream& stream) {
  if (!stream.history().pending_text().empty()) stream.render_flush();
  std::vector<entry_view> all;
  for (const vexa_render_list* e = stream.history().first(); e; e = e->next) {
    all.push_back({e->text, recording_surface::hex(e->color), e->attr, e->color_code});
  }
  return all;
}

TEST_F(AnsiStreamTest, HistoryKeepsOneEntryPerColourRun) {
  ansi("plain \x1b[31mred \x1b[31mstill\n\x1b[32m\x1b[1;34mblue");
  const std::vector<entry_view> expected = {
      {"plain ", "a0a0a0", 0, '7'}, {"red still\n", "aa0000", 0, '1'}, {"blue", "5050ff", 4, '4'}};
  EXPECT_EQ(entries(stream), expected);
  EXPECT_EQ(stream.history().last(), stream.history().first()->next->next);
}

TEST_F(AnsiStreamTest, HistoryHoldsManyRunsInOrder) {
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
  stream.render_flush();
  size_t index = 0;
  for (const vexa_render_list* e = stream.history().first(); e; e = e->next, ++index) {
    ASSERT_LT(index, expected.size());
    ASSERT_EQ(e->text, expected[index].first) << index;
    ASSERT_EQ(e->color_code, expected[index].second) << index;
  }
  EXPECT_EQ(index, expected.size());
  EXPECT_EQ(stream.history().entry_count(), static_cast<int>(expected.size()));
}

TEST_F(AnsiStreamTest, RenderFlushWithNothingPendingLogs) {
  log_capture log(2);
  stream.render_flush();
  EXPECT_TRUE(log.contains("vexa_ansi_display - render_flush() - temp space was empty, WTF?\n"));
  EXPECT_EQ(stream.history().first(), nullptr);
}

// A sparsely coloured burst: one run far longer than an entry holds.
TEST_F(AnsiStreamTest, ARunLongerThanAnEntryContinuesInTheNextOne) {
  std::string text;
  for (int i = 0; i < 13000; ++i) text += static_cast<char>('a' + i % 26);
  ansi("\x1b[33m" + text + "\x1b[0mend");
  const std::vector<entry_view> all = entries(stream);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].text.size(), 5999u);
  EXPECT_EQ(all[1].text.size(), 5999u);
  EXPECT_EQ(all[0].text + all[1].text + all[2].text, text);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i].color, "aa8800");
  EXPECT_EQ(all[3].text, "end");

  // A pane rebuilt from the history shows all of it.
  stream.suspend_updates();
  stream.clear_history();
  ansi("\x1b[33m" + text);
  surface.forget();
  stream.resume_updates();
  EXPECT_EQ(surface.shown, text);
}

TEST_F(AnsiStreamTest, NothingReachesTheSurfaceWhileSuspendedAndResumeReplaysWhatArrived) {
  ansi("before\n");
  stream.suspend_updates();
  surface.forget();
  ansi("\x1b[31mduring\n\x1b[1mbold");
  stream.display_text(" message");
  EXPECT_TRUE(surface.appends.empty());
  EXPECT_EQ(surface.set_colors_calls, 0);

  stream.resume_updates();
  EXPECT_EQ(surface.clears, 0);
  EXPECT_EQ(surface.runs, "{aa0000}during\n{ff5555}bold message");
  EXPECT_EQ(surface.newest_line_shows, 1);

  surface.forget();
  ansi("after");
  EXPECT_EQ(surface.runs, "{ff5555}after");
}

TEST_F(AnsiStreamTest, ResumeWithoutAResumePointClearsAndReplaysEverything) {
  stream.suspend_updates();
  ansi("\x1b[32mfirst\n\x1b[0msecond");
  stream.resume_updates();
  EXPECT_EQ(surface.clears, 1);
  EXPECT_EQ(surface.runs, "{00aa00}first\n{a0a0a0}second");

  // Clearing the history while suspended forgets the resume point too.
  ansi("\nold");
  stream.suspend_updates();
  stream.clear_history();
  EXPECT_EQ(surface.clears, 1);
  ansi("new");
  stream.resume_updates();
  EXPECT_EQ(surface.clears, 2);
  EXPECT_EQ(surface.shown, "new");
}

TEST_F(AnsiStreamTest, AColourChangedWhileSuspendedHoldsAfterResume) {
  ansi("\x1b[31mred");
  stream.suspend_updates();
  ansi(" more\x1b[32m");
  stream.resume_updates();
  ansi("green");
  EXPECT_EQ(surface.runs, "{aa0000}red more{00aa00}green");
}

TEST_F(AnsiStreamTest, SuspendAndResumeOutOfTurnAreLogged) {
  log_capture log(2);
  stream.resume_updates();
  stream.suspend_updates();
  stream.suspend_updates();
  EXPECT_TRUE(log.contains("Error in vexa_ansi_display::resume_updates(), updates not suspended.\n"));
  EXPECT_TRUE(log.contains("Error in vexa_ansi_display::suspend_updates(), updates already suspended.\n"));
  EXPECT_EQ(stream.suspended(), 1);
}

TEST_F(AnsiStreamTest, ClearHistoryEmptiesEverythingAndReturnsToNormalWhite) {
  ansi("\x1b[1;31mabc\ndef");
  stream.clear_history();
  EXPECT_EQ(stream.history().first(), nullptr);
  EXPECT_EQ(stream.history().pending_text(), "");
  EXPECT_EQ(surface.clears, 1);
  EXPECT_EQ(text_color(), "a0a0a0");
  EXPECT_EQ(stream.attr(), 0);
  ansi("x");
  const std::vector<entry_view> expected = {{"x", "a0a0a0", 0, '7'}};
  EXPECT_EQ(entries(stream), expected);
}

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
  EXPECT_EQ(stream.history().first(), nullptr);
  EXPECT_TRUE(log.contains("size of vexa_render_list           "));
  EXPECT_TRUE(log.contains("entries in render list          0\n"));
}

}  // namespace
