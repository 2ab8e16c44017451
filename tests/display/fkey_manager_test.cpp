#include <gtest/gtest.h>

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
  EXPECT_EQ(keys.button(1).width(), 1) << "at least one pixel";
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
