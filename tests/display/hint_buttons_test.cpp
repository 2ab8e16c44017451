/*
 * Tests the column of vexa_hint_buttons, filled by setup_button calls tagged "bN" for label and
 * command and "bNt" for a tooltip. Shown buttons are stacked in runs with gaps between them, and a
 * click sends the button's command through the recording actions with its source. Further tests
 * cover logging of bogus numbers, the client's own connect hints and timers started by flash_all
 * that stop when the column is destroyed.
 */
#include <gtest/gtest.h>

#include "core/vexa_tick_timer.h"
#include "display/vexa_hint_buttons.h"
#include "tests/display/button_fakes.h"
#include "tests/support/log_capture.h"

namespace {

// shown() returns the numbers, from 1 to kButtons, of the buttons that are currently visible.
class hint_buttons_test : public ::testing::Test {
 protected:
  std::vector<int> shown() {
    std::vector<int> numbers;
    for (int n = 1; n <= vexa_hint_buttons::kButtons; ++n) {
      if (hints.button(n).shown()) numbers.push_back(n);
    }
    return numbers;
  }
  recording_button_view view;
  recording_button_actions actions;
  vexa_hint_buttons hints{view, actions};
};

// Two lines set the label and then the command, and a single line is used as both. An empty text
// clears label, command and tooltip and leaves the button disabled with style 0. A click sends the
// command echoed and marked as coming from the server.
TEST_F(hint_buttons_test, label_and_command_from_two_lines_then_a_tooltip) {
  hints.setup_button("b2", "Kill goblin\nkill goblin");
  EXPECT_EQ(hints.button(2).label(), "Kill goblin");
  EXPECT_EQ(hints.button(2).command(), "kill goblin");
  EXPECT_EQ(hints.button(2).state(), vexa_image_button::kUp);
  EXPECT_EQ(hints.button(2).style(), 1);
  hints.setup_button("b2t", "Attack the goblin");
  EXPECT_EQ(hints.button(2).tooltip(), "Attack the goblin");
  EXPECT_EQ(hints.tooltip_at(10, hints.button(2).y() + 5), "Attack the goblin");
  hints.setup_button("b3", "look");
  EXPECT_EQ(hints.button(3).command(), "look") << "one line: the label is the command";

  hints.mouse(mouse_at(vexa_mouse_event::left_down, 10, hints.button(2).y() + 5));
  ASSERT_EQ(actions.commands, std::vector<std::string>{"kill goblin"});
  EXPECT_TRUE(actions.echoes[0]);
  EXPECT_EQ(actions.sources[0], button_command_source::server);

  hints.setup_button("b2", "");
  EXPECT_EQ(hints.button(2).label(), "");
  EXPECT_EQ(hints.button(2).command(), "");
  EXPECT_EQ(hints.button(2).tooltip(), "");
  EXPECT_EQ(hints.button(2).state(), vexa_image_button::kDisabled);
  EXPECT_EQ(hints.button(2).style(), 0);
}

// In a run each button is 33 below the last: 26 high plus a 7-pixel gap. A break in the numbering
// adds 16. Button 5 sits at 16 + 33 + 33 + 16 = 98, and button 12 at 98 + 33 + 16 = 147.
TEST_F(hint_buttons_test, runs_of_shown_buttons_form_groups) {
  EXPECT_TRUE(shown().empty());
  for (const char* tag : {"b1", "b2", "b5", "b12"}) hints.setup_button(tag, "x");
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 5, 12}));
  struct {
    int n, y;
  } cases[] = {{1, 16}, {2, 49}, {5, 16 + 33 + 33 + 16}, {12, 16 + 33 * 3 + 16 * 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(hints.button(c.n).y(), c.y) << c.n;
    EXPECT_EQ(hints.button(c.n).x(), 0);
    EXPECT_EQ(hints.button(c.n).width(), 97);
    EXPECT_EQ(hints.button(c.n).height(), 26);
  }
  hints.reset_all();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(hints.button(1).label(), "");
}

// A button set up while the pane is hidden stays hidden. Showing the pane lays it out, and as the
// only button it takes the top slot at y 16.
TEST_F(hint_buttons_test, hidden_pane_lays_out_when_shown) {
  hints.set_pane_shown(false);
  hints.setup_button("b4", "x");
  EXPECT_FALSE(hints.button(4).shown());
  hints.set_pane_shown(true);
  EXPECT_TRUE(hints.button(4).shown());
  EXPECT_EQ(hints.button(4).y(), 16);
}

// Tags "b0", "b13" and "bx" each log the warning, and no button is shown afterwards.
TEST_F(hint_buttons_test, bogus_numbers_are_logged_and_ignored) {
  log_capture log;
  for (const char* tag : {"b0", "b13", "bx"}) {
    log.clear();
    hints.setup_button(tag, "x");
    EXPECT_TRUE(log.contains("Warning in vexa_hint_buttons::setup_button(), requested button number")) << tag;
  }
  log.clear();
  hints.setup_button("b13", "x");
  EXPECT_EQ(log.text(), "Warning in vexa_hint_buttons::setup_button(), requested button number 13 is bogus.  Ignoring.\n");
  EXPECT_TRUE(shown().empty());
}

// Connect hints show only buttons 1 and 12. Each click's source follows whoever set the button up:
// client for these hints, server once b12 is set up again.
TEST_F(hint_buttons_test, connect_hints) {
  hints.show_connect_hints();
  EXPECT_EQ(shown(), (std::vector<int>{1, 12}));
  EXPECT_EQ(hints.button(1).label(), "Connect");
  EXPECT_EQ(hints.button(1).command(), "connect");
  EXPECT_EQ(hints.button(12).command(), "quit");
  EXPECT_EQ(hints.button(12).tooltip(),
            "You are currently not connected to the game\nserver.  To exit this program, you can press this\nbutton "
            "or type 'quit' into the command window.");
  EXPECT_EQ(hints.button(1).tooltip().rfind("You are currently not connected", 0), 0u);

  // The client's own buttons: their commands run as the player's (a quit
  // ends the program), and a server's button in the same place is its own.
  hints.mouse(mouse_at(vexa_mouse_event::left_down, 10, hints.button(12).y() + 5));
  ASSERT_EQ(actions.commands, std::vector<std::string>{"quit"});
  EXPECT_EQ(actions.sources[0], button_command_source::client);
  hints.setup_button("b12", "Quit\nquit");
  hints.mouse(mouse_at(vexa_mouse_event::left_down, 10, hints.button(12).y() + 5));
  ASSERT_EQ(actions.commands.size(), 2u);
  EXPECT_EQ(actions.sources[1], button_command_source::server);
}

// flash_all starts one live timer for each of the 12 buttons, including those never set up, and
// after 200 ticks both ends are at flash state 1. When the column is destroyed the live timer
// count returns to its earlier value.
TEST_F(hint_buttons_test, flash_all_flashes_each_and_deleting_the_column_stops_them) {
  vexa_tick_timer::advance_all(0);
  const int before = vexa_tick_timer::count(vexa_tick_timer::state::live);
  {
    recording_button_view v;
    vexa_hint_buttons column(v, actions);
    column.setup_button("b1", "x");
    column.flash_all();
    vexa_tick_timer::advance_all(200);
    EXPECT_EQ(column.button(1).flash_state(), 1);
    EXPECT_EQ(column.button(12).flash_state(), 1);
    EXPECT_EQ(vexa_tick_timer::count(vexa_tick_timer::state::live), before + 12);
  }
  vexa_tick_timer::advance_all(200);
  EXPECT_EQ(vexa_tick_timer::count(vexa_tick_timer::state::live), before);
}

}  // namespace
