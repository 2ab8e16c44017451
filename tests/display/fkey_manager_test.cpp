#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "display/vexa_button_theme.h"
#include "display/vexa_fkey_description.h"
#include "display/vexa_fkey_manager.h"
#include "tests/display/button_fakes.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/log_capture.h"

namespace {

constexpr int kRowWidth = 358;  // the main window's function-key row
constexpr int kRowHeight = 46;

class fkey_manager_test : public ::testing::Test {
 protected:
  fkey_manager_test() {
    keys.set_font(&fake_font());
    keys.on_resize(kRowWidth, kRowHeight);
  }
  recording_button_view view;
  recording_button_actions actions;
  vexa_fkey_manager keys{view, actions};
};

// Keys are numbered from 1 but placed from index 0: the eighth key must end
// inside its row.
TEST_F(fkey_manager_test, eight_square_keys_fit_their_row) {
  for (int n = 1; n <= vexa_fkey_manager::kButtons; ++n) {
    const vexa_fkey_button& b = keys.button(n);
    EXPECT_EQ(b.x(), 3 + (n - 1) * 44) << n;
    EXPECT_EQ(b.y(), 3);
    EXPECT_EQ(b.width(), 41);
    EXPECT_EQ(b.height(), 41);
    EXPECT_LE(b.x() + b.width(), kRowWidth) << n;
  }
  keys.on_resize(kRowWidth, 2);
  EXPECT_EQ(keys.button(1).height(), 1) << "at least one pixel";
}

// A wider row gives wider keys, up to what nine characters of the
// description need; a narrow row still gets square keys.
TEST_F(fkey_manager_test, keys_widen_to_fit_their_descriptions) {
  int nine = 0;
  int h = 0;
  vexa_bitmap::GetTextExtent(fake_font(), "MMMMMMMMM", nine, h);
  const int preferred = keys.preferred_width(kRowHeight);
  EXPECT_EQ(preferred, 3 + 8 * (std::max(41, nine + 6) + 3));
  keys.on_resize(preferred, kRowHeight);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(keys.button(n).width(), std::max(41, nine + 6)) << n;
    EXPECT_EQ(keys.button(n).height(), 41) << n;
    EXPECT_LE(keys.button(n).x() + keys.button(n).width(), preferred) << n;
  }
  keys.on_resize(200, kRowHeight);
  EXPECT_EQ(keys.button(1).width(), 41) << "never narrower than square";
}

// The description in the text font: one line in the middle of the key when
// it fits, two lines from under the key label when it does not.
TEST_F(fkey_manager_test, a_description_takes_one_line_when_it_fits) {
  const int theme = current_button_theme().index;
  set_button_theme_color(1);  // blue: yellow text, told apart from the white key label
  keys.on_resize(keys.preferred_width(kRowHeight), kRowHeight);
  keys.setup_button("bf1", "aa aa");
  keys.setup_button("bf2", "aaaa aaaa aaaa aaaa aaaa");
  const vexa_fkey_button& one = keys.button(1);
  const vexa_fkey_button& two = keys.button(2);
  EXPECT_EQ(one.description_lines().first, "aa aa");
  EXPECT_EQ(one.description_lines().second, "");
  EXPECT_NE(two.description_lines().second, "");
  vexa_bitmap bitmap(keys.preferred_width(kRowHeight), kRowHeight);
  keys.render(bitmap);
  const vexa_color text = current_button_theme()[kActiveText];
  // The rows where each key shows text in the theme's text colour.
  auto inked_rows = [&](const vexa_fkey_button& key) {
    std::vector<int> rows;
    for (int y = key.y(); y < key.y() + key.height(); ++y) {
      for (int x = key.x(); x < key.x() + key.width(); ++x) {
        const vexa_pixel p = bitmap.pixel(x, y);
        // Full coverage, give or take the blend's rounding.
        if (std::abs(p.red - text.red) < 4 && std::abs(p.green - text.green) < 4 && std::abs(p.blue - text.blue) < 4) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  };
  const std::vector<int> one_rows = inked_rows(one);
  const std::vector<int> two_rows = inked_rows(two);
  ASSERT_FALSE(one_rows.empty());
  ASSERT_FALSE(two_rows.empty());
  EXPECT_LT(two_rows.front(), one_rows.front()) << "two lines start higher than one centred line";
  EXPECT_GT(two_rows.back(), one_rows.back()) << "and end lower";
  set_button_theme_color(theme);
}

TEST_F(fkey_manager_test, keys_are_numbered_f01_to_f08) {
  struct {
    int n;
    const char* command;
    const char* key;
  } cases[] = {{1, "f01", "F1"}, {2, "f02", "F2"}, {8, "f08", "F8"}};
  for (const auto& c : cases) {
    EXPECT_EQ(keys.button(c.n).command(), c.command);
    EXPECT_EQ(keys.button(c.n).key_label(), c.key);
  }
}

TEST_F(fkey_manager_test, setup_button_takes_the_first_line_and_ignores_bogus_numbers) {
  log_capture log;
  keys.setup_button("bf3", "\n\nCast heal\nsecond line");
  EXPECT_EQ(keys.button(3).description(), "Cast heal");
  EXPECT_EQ(keys.button(3).has_description(), 1);
  keys.setup_button("bf3", "\n");
  EXPECT_EQ(keys.button(3).has_description(), 0);
  keys.setup_button("bf9", "x");
  keys.setup_button("bf12", "x");
  EXPECT_EQ(log.text(), "") << "9-12 are ignored silently";
  for (const char* tag : {"bf13", "bf0", "bfx"}) {
    log.clear();
    keys.setup_button(tag, "x");
    EXPECT_TRUE(log.contains("Warning in vexa_fkey_manager::setup_button(), requested button number")) << tag;
  }
  log.clear();
  keys.setup_button("bf13", "x");
  EXPECT_EQ(log.text(), "Warning in vexa_fkey_manager::setup_button(), requested button number 13 is bogus.  Ignoring.\n");
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(keys.button(n).has_description(), 0) << n;
}

TEST_F(fkey_manager_test, clearing_forgets_every_description) {
  keys.setup_button("bf1", "Kill rat");
  keys.setup_button("bf5", "Say hello");
  EXPECT_EQ(keys.described_keys(), 2);
  keys.clear_descriptions();
  EXPECT_EQ(keys.described_keys(), 0);
  EXPECT_EQ(keys.button(1).description(), "");
}

TEST_F(fkey_manager_test, click_sends_the_key_only_while_logged_in) {
  const int x = keys.button(8).x() + 5;
  actions.is_logged_in = false;
  keys.mouse(mouse_at(vexa_mouse_event::left_down, x, 10));
  keys.mouse(mouse_at(vexa_mouse_event::left_up, x, 10));
  EXPECT_TRUE(actions.commands.empty());
  actions.is_logged_in = true;
  keys.mouse(mouse_at(vexa_mouse_event::left_down, x, 10));
  ASSERT_EQ(actions.commands, std::vector<std::string>{"f08"});
  EXPECT_TRUE(actions.echoes[0]);
  EXPECT_EQ(actions.focus_returns, 1);
}

TEST_F(fkey_manager_test, a_described_key_looks_active_and_an_empty_one_disabled) {
  const vexa_button_theme& t = current_button_theme();
  keys.setup_button("bf1", "aa");
  vexa_bitmap bitmap(kRowWidth, kRowHeight);
  keys.render(bitmap);
  auto is = [&](int x, int y, int role) {
    const vexa_pixel p = bitmap.pixel(x, y);
    return p.red == t[role].red && p.green == t[role].green && p.blue == t[role].blue;
  };
  const int bottom = 3 + 41 - 4;
  EXPECT_TRUE(is(3 + 30, bottom, kActiveBackground));
  EXPECT_TRUE(is(47 + 30, bottom, kDisabledBackground));
  // The key label is white at (2, 2) inside the key.
  bool white = false;
  for (int x = 5; x < 12; ++x) {
    const vexa_pixel p = bitmap.pixel(x, 7);
    white |= p.red > 240 && p.green > 240 && p.blue > 240;
  }
  EXPECT_TRUE(white);
}

// Fake glyphs 'a' and ' ' are 5 wide: at width 52 ten characters fit.
TEST(fkey_description_test, splits_into_two_lines) {
  struct {
    const char* text;
    const char* first;
    const char* second;
  } cases[] = {
      {"aa aa", "aa aa", ""},                                  // fits: one line
      {"aaaa aaaa", "aaaa aaaa", ""},                          // fits exactly
      {"aaaa aaaa aaaa aaaa", "aaaa aaaa", "aaaa aaaa"},       // breaks at the last blank that fits
      {"aaaaaaaaa  aaaa", "aaaaaaaaa ", "aaaa"},               // the blank at k; blanks skipped
      {"aaaa aaaa aaaa aaaa aaaa", "aaaa aaaa", "aaaa aaaa"},  // second line cut, trailing blank trimmed
      {"aaaaaaaaaaaa aa", "", "aaaaaaaaaa"},                   // first word too long moves down, cut
  };
  for (const auto& c : cases) {
    const vexa_description_lines lines = split_description(fake_font(), c.text, 52);
    EXPECT_EQ(lines.first, c.first) << c.text;
    EXPECT_EQ(lines.second, c.second) << c.text;
  }
}

}  // namespace
