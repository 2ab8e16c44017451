// Find in the scrollback: what matches, how matches follow the text as it
// comes and goes, the count and the moves between matches, and what the
// pane draws and shows of them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/vexa_tick_timer.h"
#include "display/vexa_scrollback_find.h"
#include "display/vexa_scrollback_search.h"
#include "tests/display/textctrl_fixture.h"

namespace {

const vexa_color kCurrent{255, 140, 0};
const vexa_color kOther{255, 236, 140};

// 400 x 50 pixels: five rows.
class ScrollbackSearch : public ::testing::Test {
 protected:
  void TearDown() override { vexa_tick_timer::advance_all(60); }
  void add_line(const std::string& text) { t.ctrl.append_text((text + "\n").c_str()); }
  // The text of every match, from the pane's own characters.
  std::vector<std::string> found() {
    std::vector<std::string> out;
    for (uint64_t pos : search.matches()) {
      std::string text;
      t.ctrl.for_each_text_span(pos, pos + search.length(), [&](const char* s, size_t n) { text.append(s, n); });
      out.push_back(text);
    }
    return out;
  }
  // Pixels of the bitmap in the colour, in the rows [y0, y1).
  int pixels_of(const vexa_color& c, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < t.bitmap.width(); ++x) {
        const vexa_pixel p = t.bitmap.pixel(x, y);
        n += p.red == c.red && p.green == c.green && p.blue == c.blue;
      }
    }
    return n;
  }

  textctrl_under_test t{400, 50};
  vexa_scrollback_search search{t.ctrl};
};

TEST_F(ScrollbackSearch, CaseCountsOnlyWhenThePatternHoldsAnUpperCaseLetter) {
  add_line("The Dragon roars");
  add_line("a dragon sleeps by the DRAGONFLY");
  const struct {
    const char* pattern;
    std::vector<std::string> matches;
  } cases[] = {
      {"dragon", {"Dragon", "dragon", "DRAGON"}},
      {"Dragon", {"Dragon"}},
      {"DRAGON", {"DRAGON"}},
      {"dRAGON", {}},
      {"fly", {"FLY"}},
  };
  for (const auto& c : cases) {
    search.set_pattern(c.pattern);
    EXPECT_EQ(found(), c.matches) << c.pattern;
  }
}

TEST_F(ScrollbackSearch, AMatchCrossesColourRunsAndStoredPiecesButNeverALineFeed) {
  t.ctrl.append_text("a red dra");
  t.ctrl.set_colors(vexa_color{0, 255, 0}, vexa_color{0, 0, 0});
  t.ctrl.append_text("gon here\nend of dra\ngon\n");
  search.set_pattern("dragon");
  EXPECT_EQ(found(), std::vector<std::string>({"dragon"}));
  search.set_pattern("dra gon");
  EXPECT_TRUE(search.matches().empty());
  search.set_pattern("here end");
  EXPECT_TRUE(search.matches().empty());

  // The arena stores 64 KiB pieces: a match across the seam is found once.
  const uint64_t seam = uint64_t{1} << 16;
  const uint64_t before = t.ctrl.kept_text().end;
  const std::string filler(static_cast<size_t>(seam - before - 3 - 1), 'x');
  t.ctrl.append_text((filler + "\n").c_str());
  add_line("needle needle");
  search.set_pattern("needle");
  ASSERT_EQ(search.matches().size(), 2u);
  EXPECT_EQ(search.matches()[0], seam - 3);
  EXPECT_EQ(found(), std::vector<std::string>({"needle", "needle"}));
}

TEST_F(ScrollbackSearch, MatchesDoNotOverlap) {
  add_line("aaaaa");
  search.set_pattern("aa");
  EXPECT_EQ(search.matches(), std::deque<uint64_t>({0, 2}));
}

TEST_F(ScrollbackSearch, AnEmptyPatternMatchesNothingAndShowsNoCount) {
  add_line("anything at all");
  search.set_pattern("");
  EXPECT_TRUE(search.matches().empty());
  EXPECT_EQ(search.count_text(), "");
  search.set_pattern("zebra");
  EXPECT_EQ(search.count_text(), "No matches");
}

TEST_F(ScrollbackSearch, TextThatComesIsSearchedAndTheCurrentMatchStays) {
  for (int i = 0; i < 5; ++i) add_line("orc " + std::to_string(i));
  search.set_pattern("orc");
  EXPECT_EQ(search.count_text(), "5 of 5");
  search.older();
  search.older();
  EXPECT_EQ(search.count_text(), "3 of 5");
  const uint64_t current = search.current();

  // A match cut by the end of what came so far is found once, when whole.
  t.ctrl.append_text("an o");
  EXPECT_FALSE(search.update());
  t.ctrl.append_text("rc and an orc");
  EXPECT_TRUE(search.update());
  t.ctrl.append_text(" and\n");
  search.update();
  EXPECT_EQ(search.count_text(), "3 of 7");
  EXPECT_EQ(search.current(), current);
  EXPECT_EQ(found().back(), "orc");

  // A clear starts the positions again.
  t.ctrl.clear();
  EXPECT_TRUE(search.update());
  EXPECT_EQ(search.count_text(), "No matches");
  add_line("one orc");
  search.update();
  EXPECT_EQ(search.count_text(), "1 of 1");
  EXPECT_EQ(found(), std::vector<std::string>({"orc"}));
}

TEST_F(ScrollbackSearch, LinesDroppedByTheLimitTakeTheirMatchesAlong) {
  t.ctrl.set_line_limit(16);  // drops in blocks of 2
  for (int i = 0; i < 16; ++i) add_line("orc " + std::to_string(i));
  search.set_pattern("orc");
  while (search.older()) {
  }
  search.newer();
  search.newer();  // "orc 2"
  EXPECT_EQ(search.count_text(), "3 of 16");
  const uint64_t kept = search.current();
  add_line("orc 16");
  add_line("orc 17");  // drops "orc 0" and "orc 1"
  EXPECT_TRUE(search.update());
  EXPECT_EQ(search.count_text(), "1 of 16");
  EXPECT_EQ(search.current(), kept);

  // The current match dropped: the oldest kept one is current.
  add_line("orc 18");
  add_line("orc 19");
  search.update();
  EXPECT_EQ(search.count_text(), "1 of 16");
  EXPECT_EQ(search.current(), search.matches().front());
  EXPECT_GE(search.current(), t.ctrl.kept_text().begin);
}

TEST_F(ScrollbackSearch, OlderAndNewerStopAtTheEnds) {
  for (int i = 0; i < 3; ++i) add_line("bat " + std::to_string(i));
  search.set_pattern("bat");
  EXPECT_EQ(search.count_text(), "3 of 3");
  EXPECT_FALSE(search.newer());
  EXPECT_EQ(search.count_text(), "3 of 3");
  EXPECT_TRUE(search.older());
  EXPECT_TRUE(search.older());
  EXPECT_FALSE(search.older());
  EXPECT_EQ(search.count_text(), "1 of 3");
  EXPECT_TRUE(search.newer());
  EXPECT_EQ(search.count_text(), "2 of 3");
}

// The find bar's keys move the pane to the match and hold it there; Escape
// lets it follow the newest text again.
TEST_F(ScrollbackSearch, TheFindScrollsToTheMatchHoldsItAndLetsGo) {
  vexa_scrollback_find find(t.ctrl);
  add_line("the old sword");
  t.append_numbered(40);
  find.set_pattern("sword");
  EXPECT_EQ(find.count_text(), "1 of 1");
  EXPECT_TRUE(t.ctrl.scroll_locked());
  t.ctrl.render(t.bitmap);
  EXPECT_GT(pixels_of(kCurrent, 0, 50), 0);

  const int held = t.ctrl.display_pos();
  t.append_numbered(5);
  EXPECT_FALSE(find.text_changed());
  EXPECT_EQ(t.ctrl.display_pos(), held);

  vexa_key_event key;
  key.key = vexa_key::f3;
  EXPECT_EQ(find.key(key), vexa_scrollback_find::key_result::handled);
  key.key = vexa_key::character;
  key.code = 'A';
  EXPECT_EQ(find.key(key), vexa_scrollback_find::key_result::not_handled);
  key.key = vexa_key::escape;
  EXPECT_EQ(find.key(key), vexa_scrollback_find::key_result::close);
  EXPECT_FALSE(t.ctrl.scroll_locked());
  EXPECT_EQ(t.ctrl.display_pos(), t.ctrl.last_line());
  t.ctrl.set_display_pos(held);
  t.ctrl.render(t.bitmap);
  EXPECT_EQ(pixels_of(kCurrent, 0, 50), 0);
}

TEST_F(ScrollbackSearch, EnterAndF3GoOlderWithShiftNewer) {
  vexa_scrollback_find find(t.ctrl);
  for (int i = 0; i < 5; ++i) add_line("imp " + std::to_string(i));
  find.set_pattern("imp");
  const struct {
    vexa_key key;
    bool shift;
    const char* count;
  } steps[] = {
      {vexa_key::enter, false, "4 of 5"},  {vexa_key::f3, false, "3 of 5"},
      {vexa_key::keypad_enter, false, "2 of 5"}, {vexa_key::enter, true, "3 of 5"},
      {vexa_key::f3, true, "4 of 5"},      {vexa_key::keypad_enter, true, "5 of 5"},
  };
  for (const auto& step : steps) {
    vexa_key_event key;
    key.key = step.key;
    key.shift = step.shift;
    EXPECT_EQ(find.key(key), vexa_scrollback_find::key_result::handled);
    EXPECT_EQ(find.count_text(), step.count) << static_cast<int>(step.key) << " shift " << step.shift;
  }
}

// The current match strong, the others weaker, on every row of a wrapped
// line they reach; an empty pattern draws nothing.
TEST_F(ScrollbackSearch, ThePaneDrawsTheMatchesAcrossWrappedRows) {
  vexa_scrollback_find find(t.ctrl);
  // Break the row inside the first "wolf", whose halves go on two rows.
  const std::string head(30, 'z');
  add_line(head + "wolf");
  add_line("wolf");
  t.resize(fake_width(head + "wo") + 1, 50);
  ASSERT_EQ(t.ctrl.line_text(0), head + "wo");
  ASSERT_EQ(t.ctrl.line_text(1), "lf");
  find.set_pattern("wolf");
  ASSERT_EQ(find.count_text(), "2 of 2");
  find.older();
  t.ctrl.render(t.bitmap);
  // Bottom-anchored rows; taller glyphs reach 2 pixels into the row below.
  const auto row_of = [this](int line) {
    const int y = 50 - kRow - 1 - (t.ctrl.display_pos() - line) * kRow;
    return std::pair<int, int>(y + 2, y + kRow);
  };
  const auto [second_top, second_end] = row_of(2);
  EXPECT_EQ(pixels_of(kCurrent, second_top, second_end), 0);
  EXPECT_GT(pixels_of(kOther, second_top, second_end), 0);
  for (int line : {0, 1}) {
    const auto [top, end] = row_of(line);
    EXPECT_GT(pixels_of(kCurrent, top, end), 0) << line;
    EXPECT_EQ(pixels_of(kOther, top, end), 0) << line;
  }

  find.set_pattern("");
  EXPECT_EQ(find.count_text(), "");
  t.ctrl.render(t.bitmap);
  EXPECT_EQ(pixels_of(kCurrent, 0, 50) + pixels_of(kOther, 0, 50), 0);
}

}  // namespace
