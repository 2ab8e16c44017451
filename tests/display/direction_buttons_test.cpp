/*
 * Tests the pad of direction buttons: command buttons laid out inside a preferred-size pane,
 * brightened by a bit mask of exits, and enabled or disabled as a group. Mouse events go to the
 * button under the pointer. The fakes record repaints, plus the commands, echo flags and focus
 * returns that clicks produce. Rendering is checked against the current button theme's background
 * colours.
 */
#include <gtest/gtest.h>

#include "display/vexa_button_theme.h"
#include "display/vexa_direction_buttons.h"
#include "tests/display/button_fakes.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/log_capture.h"

namespace {

using dir = vexa_direction_buttons;

class direction_buttons_test : public ::testing::Test {
 protected:
  recording_button_view view;
  recording_button_actions actions;
  // Every test starts from a fresh pad with all buttons disabled.
  vexa_direction_buttons pad{view, actions};
};

TEST_F(direction_buttons_test, pad_layout) {
  // The top row holds Down and Up, each 48 wide, with Up at x = 49. Below lies a 3 by 3 grid of 31
  // by 31 buttons on a 33-pixel pitch at y = 33, 66 and 99, with Out in the centre. Every button
  // fits inside kPreferredWidth by kPreferredHeight.
  struct {
    dir::direction d;
    const char* label;
    const char* command;
    int x, y, w, h;
  } cases[] = {
      {dir::kDownward, "Down", "down", 0, 0, 48, 31}, {dir::kUpward, "Up", "up", 49, 0, 48, 31},
      {dir::kNorthWest, "NW", "nwest", 0, 33, 31, 31}, {dir::kNorth, "N", "north", 33, 33, 31, 31},
      {dir::kNorthEast, "NE", "neast", 66, 33, 31, 31}, {dir::kWest, "W", "west", 0, 66, 31, 31},
      {dir::kOut, "Out", "out", 33, 66, 31, 31},       {dir::kEast, "E", "east", 66, 66, 31, 31},
      {dir::kSouthWest, "SW", "swest", 0, 99, 31, 31}, {dir::kSouth, "S", "south", 33, 99, 31, 31},
      {dir::kSouthEast, "SE", "seast", 66, 99, 31, 31},
  };
  for (const auto& c : cases) {
    vexa_command_button& b = pad.button(c.d);
    EXPECT_EQ(b.label(), c.label);
    EXPECT_EQ(b.command(), c.command);
    EXPECT_EQ(b.x(), c.x) << c.label;
    EXPECT_EQ(b.y(), c.y) << c.label;
    EXPECT_EQ(b.width(), c.w) << c.label;
    EXPECT_EQ(b.height(), c.h) << c.label;
    EXPECT_EQ(b.state(), vexa_image_button::kDisabled) << "disabled at the start";
    EXPECT_LE(b.x() + b.width(), dir::kPreferredWidth);
    EXPECT_LE(b.y() + b.height(), dir::kPreferredHeight);
  }
}

TEST_F(direction_buttons_test, exits_mask_brightens_its_directions) {
  struct {
    dir::direction d;
    int bit;
  } cases[] = {{dir::kNorthWest, 0x80}, {dir::kNorth, 0x01}, {dir::kNorthEast, 0x02}, {dir::kWest, 0x40},
               {dir::kEast, 0x04},      {dir::kSouthWest, 0x20}, {dir::kSouth, 0x10}, {dir::kSouthEast, 0x08},
               {dir::kUpward, 0x100},   {dir::kDownward, 0x200}};
  // Each bit on its own brightens only its own button, giving it style 1, while Out is bright
  // whatever the mask.
  for (const auto& c : cases) {
    pad.set_exits(c.bit);
    for (const auto& other : cases) {
      EXPECT_EQ(pad.button(other.d).style(), other.d == c.d ? 1 : 0) << std::hex << c.bit;
    }
    EXPECT_EQ(pad.button(dir::kOut).style(), 1);
  }
  // 0x105 = 0x100 + 0x04 + 0x01 lights Up, East and North.
  pad.set_exits(0x105);
  for (const auto& c : cases) {
    const bool bright = c.d == dir::kNorth || c.d == dir::kEast || c.d == dir::kUpward;
    EXPECT_EQ(pad.button(c.d).style(), bright ? 1 : 0) << c.bit;
  }
  pad.set_exits(0);
  EXPECT_EQ(pad.button(dir::kOut).style(), 1) << "Out stays bright";
  // Repeating the state already held, with no exits and all buttons disabled, must cause no
  // repaint.
  const int repaints = view.repaints;
  pad.set_exits(0);
  pad.disable_all();
  EXPECT_EQ(view.repaints, repaints) << "nothing changed, nothing to repaint";
}

// Out of the game the pad shows no exits and takes no clicks.
TEST_F(direction_buttons_test, reset_clears_the_exits_and_disables_the_pad) {
  // enable_all followed by reset returns every button to kDisabled and the shown mask to 0.
  pad.enable_all();
  pad.set_exits(0x105);
  EXPECT_EQ(pad.exits_shown(), 0x105);
  pad.reset();
  EXPECT_EQ(pad.exits_shown(), 0);
  for (int d = 0; d < dir::kDirections; ++d) {
    EXPECT_EQ(pad.button(static_cast<dir::direction>(d)).state(), vexa_image_button::kDisabled) << d;
  }
}

TEST_F(direction_buttons_test, clicks_send_commands_only_while_enabled) {
  // A click at 40,40 falls on N but does nothing while the pad is disabled.
  pad.mouse(mouse_at(vexa_mouse_event::left_down, 40, 40));
  EXPECT_TRUE(actions.commands.empty());
  pad.enable_all();
  log_capture log;
  pad.mouse(mouse_at(vexa_mouse_event::left_down, 40, 40));
  EXPECT_TRUE(log.contains("vexa_command_button::clicked(), display 'N', cmd 'north'.\n"));
  pad.mouse(mouse_at(vexa_mouse_event::left_up, 40, 40));
  // 90,10 lies in Up, which spans x 49 to 96. 32,70 lies in the gap between W, which ends at x 30,
  // and Out, which starts at 33. Only north and up are sent, each with echo and a return of focus.
  pad.mouse(mouse_at(vexa_mouse_event::left_down, 90, 10));
  pad.mouse(mouse_at(vexa_mouse_event::left_down, 32, 70));  // the gap between W and Out
  ASSERT_EQ(actions.commands, (std::vector<std::string>{"north", "up"}));
  EXPECT_EQ(actions.echoes, (std::vector<bool>{true, true}));
  EXPECT_EQ(actions.focus_returns, 2);
  pad.disable_all();
  // Disabled again, the pad ignores clicks and every button stays kDisabled.
  pad.mouse(mouse_at(vexa_mouse_event::left_down, 90, 10));
  EXPECT_EQ(actions.commands.size(), 2u);
  for (int d = 0; d < dir::kDirections; ++d) {
    EXPECT_EQ(pad.button(static_cast<dir::direction>(d)).state(), vexa_image_button::kDisabled);
  }
}

TEST_F(direction_buttons_test, hover_moves_with_the_pointer) {
  pad.enable_all();
  // Hover follows the button under the pointer: 40,40 is N, 70,40 is NE, and leaving the pad
  // clears it.
  pad.mouse(mouse_at(vexa_mouse_event::motion, 40, 40));
  EXPECT_EQ(pad.button(dir::kNorth).hover(), 1);
  pad.mouse(mouse_at(vexa_mouse_event::motion, 70, 40));
  EXPECT_EQ(pad.button(dir::kNorth).hover(), 0);
  EXPECT_EQ(pad.button(dir::kNorthEast).hover(), 1);
  pad.pointer_left();
  EXPECT_EQ(pad.button(dir::kNorthEast).hover(), 0);
}

TEST_F(direction_buttons_test, render_shows_exits_bright_and_others_dim) {
  pad.set_font(&fake_font());
  pad.enable_all();
  pad.set_exits(0x01);
  vexa_bitmap bitmap(dir::kPreferredWidth, dir::kPreferredHeight);
  pad.render(bitmap);
  const vexa_button_theme& t = current_button_theme();
  // bg_at compares a pixel's red, green and blue with a theme role's colour, ignoring alpha. The
  // sample points sit 3 pixels inside each button's top-left corner.
  auto bg_at = [&](int x, int y, int role) {
    const vexa_pixel p = bitmap.pixel(x, y);
    return p.red == t[role].red && p.green == t[role].green && p.blue == t[role].blue;
  };
  // With mask 0x01, N and Out are drawn with the active background and W with the inactive one;
  // once disabled, N uses the disabled background.
  EXPECT_TRUE(bg_at(33 + 3, 33 + 3, kActiveBackground));    // N
  EXPECT_TRUE(bg_at(0 + 3, 66 + 3, kInactiveBackground));   // W
  EXPECT_TRUE(bg_at(33 + 3, 66 + 3, kActiveBackground));    // Out
  EXPECT_EQ(bitmap.pixel(32, 50).red, 0) << "the gaps show the pane's background";
  pad.disable_all();
  pad.render(bitmap);
  EXPECT_TRUE(bg_at(33 + 3, 33 + 3, kDisabledBackground));
}

}  // namespace
