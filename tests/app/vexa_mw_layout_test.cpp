/*
 * Tests vexa_mw_compute_layout, which turns a client size, the last client size, the layout
 * settings, the login state and pane reports into a placement for each of twelve panes. Table
 * cases start from default_input, change a few settings, and compare the whole describe text,
 * which prints each pane's visibility, position, size and refresh mark. Other tests check chosen
 * rectangles across switch combinations. Together they cover the left-bottom, left-top and
 * embedded layouts, the right button column, the bottom rows, the gauges, the channel window's
 * share, minimised windows, and the one-pixel minimum for every placed pane.
 */
#include "app/vexa_mw_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/layout_test_support.h"

namespace {

// A 1000 x 700 client with the default settings of a new character, logged
// in, with the sample panes.
vexa_mw_layout_input default_input() {
  vexa_mw_layout_input in;
  in.client = {1000, 700};
  in.last_client = {1000, 700};
  vexa_mw_layout_settings& s = in.settings;
  s.current_layout = 2;
  s.automap_docked = 1;
  s.automap_display = 1;
  s.direction_button_enable = 0;
  s.hint_button_enable = 1;
  s.fkey_button_display = 1;
  s.popup_display = 1;
  s.status_bar = 1;
  s.input_height = 48;
  s.hpbar_enable = 1;
  s.exp_display = 1;
  s.enemy_hpbar_enable = 1;
  s.channel_window_enable = 0;
  s.channel_window_height = 25;
  s.group_status_display = 1;
  // Login state 2 is the only one of 0 to 3 for which the channel window is placed;
  // channel_window_enable is 0 here, so cases turn the window on themselves.
  in.login_state = 2;
  // The sample reports carry fkey_preferred_width, which FunctionKeyRowTakesTheWidthItsKeysWant
  // overrides.
  in.panes = sample_pane_reports();
  return in;
}

// The main column alone: no button column, rows or gauges, layout 0.
vexa_mw_layout_input bare_input() {
  // With layout 0 the docked automap and group display take no column, and with no button row,
  // status bar or gauges the input line sits at 700 - 48 = 652 across all 1000 pixels.
  vexa_mw_layout_input in = default_input();
  vexa_mw_layout_settings& s = in.settings;
  s.current_layout = 0;
  s.hint_button_enable = 0;
  s.fkey_button_display = 0;
  s.popup_display = 0;
  s.status_bar = 0;
  s.hpbar_enable = 0;
  s.exp_display = 0;
  s.enemy_hpbar_enable = 0;
  return in;
}

// One table row: name labels a failure, change edits a fresh default input, and expected is the
// full describe text.
struct layout_case {
  const char* name;
  void (*change)(vexa_mw_layout_input&);
  const char* expected;
};

void expect_layouts(const layout_case* cases, int count) {
  for (int i = 0; i < count; ++i) {
    // Each case starts from a fresh default input, so one case's changes never reach the next.
    vexa_mw_layout_input in = default_input();
    cases[i].change(in);
    EXPECT_EQ(describe(vexa_mw_compute_layout(in)), cases[i].expected) << cases[i].name;
  }
}

// In the first case the rows stack up from the window bottom: button row 654 to 700, status bar 21
// to 633, input 48 to 585, and two gauges 42 to 543, leaving main 0 to 543. The left column is 2 +
// 180 + 2 = 184 wide, and the button column starts at 1000 - 99 = 901.
TEST(MainWindowLayout, LeftBottom) {
  const layout_case cases[] = {
      {"docked automap in the corner, the group display standing on it",
       [](vexa_mw_layout_input&) {},
       "direction_buttons hidden\n"
       "hint_buttons shown 901,2 97x698\n"
       "automap_frame -\n"
       "automap - 2,538 180x160\n"
       "group_display - 2,428 180x100 refresh\n"
       "fkey_buttons shown 184,654 358x46\n"
       "popup_buttons shown 542,654 458x46\n"
       "status_bar - 184,633 715x21 refresh\n"
       "input_window - 184,585 715x48\n"
       "status_display - 184,543 715x42 refresh\n"
       "channel_window hidden\n"
       "main_display - 184,0 715x543 refresh\n"},
      {"undocked automap: the group display stands on the function keys, its bottom edge at H - 48",
       [](vexa_mw_layout_input& in) {
         in.settings.automap_docked = 0;
         in.settings.direction_button_enable = 1;
         in.settings.popup_display = 0;
         in.settings.hpbar_enable = 0;
         in.settings.enemy_hpbar_enable = 0;
         // The channel window gets 25 percent of the 564 pixels above the input rows: 141, and
         // main takes 141 to 564.
         in.settings.channel_window_enable = 1;
       },
       "direction_buttons shown 901,2 97x130\n"
       "hint_buttons shown 901,134 97x566\n"
       "automap_frame - 0,0 180x160\n"
       "automap - 0,0 180x160\n"
       "group_display - 2,552 160x100 refresh\n"
       "fkey_buttons shown 164,654 358x46\n"
       "popup_buttons hidden\n"
       "status_bar - 164,633 735x21 refresh\n"
       "input_window - 164,585 735x48\n"
       "status_display - 164,564 735x21 refresh\n"
       "channel_window shown 164,0 735x141\n"
       "main_display - 164,141 735x423 refresh\n"},
      {"popup buttons alone make the row too, and start at the main column",
       [](vexa_mw_layout_input& in) {
         in.settings.automap_docked = 0;
         in.settings.hint_button_enable = 0;
         in.settings.fkey_button_display = 0;
         in.settings.status_bar = 0;
         in.settings.exp_display = 0;
         in.settings.enemy_hpbar_enable = 0;
       },
       "direction_buttons hidden\n"
       "hint_buttons hidden\n"
       "automap_frame - 0,0 180x160\n"
       "automap - 0,0 180x160\n"
       "group_display - 2,552 160x100 refresh\n"
       "fkey_buttons hidden\n"
       "popup_buttons shown 164,654 836x46\n"
       "status_bar -\n"
       "input_window - 164,606 836x48\n"
       "status_display - 164,585 836x21 refresh\n"
       "channel_window hidden\n"
       "main_display - 164,0 836x585 refresh\n"},
      {"automap docked but off and no group display: the left column takes no room",
       [](vexa_mw_layout_input& in) {
         in.settings.automap_display = 0;
         in.settings.group_status_display = 0;
         in.settings.hint_button_enable = 0;
         in.settings.fkey_button_display = 0;
         in.settings.popup_display = 0;
         in.settings.status_bar = 0;
         in.settings.hpbar_enable = 0;
         in.settings.exp_display = 0;
         in.settings.enemy_hpbar_enable = 0;
         in.settings.input_height = 60;
       },
       "direction_buttons hidden\n"
       "hint_buttons hidden\n"
       "automap_frame -\n"
       "automap -\n"
       "group_display -\n"
       "fkey_buttons hidden\n"
       "popup_buttons hidden\n"
       "status_bar -\n"
       "input_window - 0,640 1000x60\n"
       "status_display -\n"
       "channel_window hidden\n"
       "main_display - 0,0 1000x640 refresh\n"},
  };
  // The count comes from the array, so added cases are run without further edits.
  expect_layouts(cases, static_cast<int>(std::size(cases)));
}

// Docked automap at 2,2 puts the group display at 2 + 160 + 10 = 172; with the automap off, the
// column narrows to 160 and main starts at 164.
TEST(MainWindowLayout, LeftTop) {
  const layout_case cases[] = {
      {"docked automap at the top, the group display 10 pixels under it",
       [](vexa_mw_layout_input& in) { in.settings.current_layout = 1; },
       "direction_buttons hidden\n"
       "hint_buttons shown 901,2 97x698\n"
       "automap_frame -\n"
       "automap - 2,2 180x160\n"
       "group_display - 2,172 180x100 refresh\n"
       "fkey_buttons shown 184,654 358x46\n"
       "popup_buttons shown 542,654 458x46\n"
       "status_bar - 184,633 715x21 refresh\n"
       "input_window - 184,585 715x48\n"
       "status_display - 184,543 715x42 refresh\n"
       "channel_window hidden\n"
       "main_display - 184,0 715x543 refresh\n"},
      {"automap off: the group display at the top in a 160 pixel column",
       [](vexa_mw_layout_input& in) {
         in.settings.current_layout = 1;
         in.settings.automap_display = 0;
         in.settings.group_status_display = 2;
       },
       "direction_buttons hidden\n"
       "hint_buttons shown 901,2 97x698\n"
       "automap_frame -\n"
       "automap -\n"
       "group_display - 2,2 160x100 refresh\n"
       "fkey_buttons shown 164,654 358x46\n"
       "popup_buttons shown 522,654 478x46\n"
       "status_bar - 164,633 735x21 refresh\n"
       "input_window - 164,585 735x48\n"
       "status_display - 164,543 735x42 refresh\n"
       "channel_window hidden\n"
       "main_display - 164,0 735x543 refresh\n"},
      {"undocked automap and no group display: the main column starts at 0",
       [](vexa_mw_layout_input& in) {
         in.settings.current_layout = 1;
         in.settings.automap_docked = 0;
         in.settings.group_status_display = 0;
         in.settings.direction_button_enable = 1;
         in.settings.hint_button_enable = 0;
         in.settings.channel_window_enable = 1;
         // 80 percent of the 543 pixels above the rows gives 434.4, cut to 434, leaving main 109.
         in.settings.channel_window_height = 80;
       },
       "direction_buttons shown 901,2 97x130\n"
       "hint_buttons hidden\n"
       "automap_frame - 0,0 180x160\n"
       "automap - 0,0 180x160\n"
       "group_display -\n"
       "fkey_buttons shown 0,654 358x46\n"
       "popup_buttons shown 358,654 642x46\n"
       "status_bar - 0,633 899x21 refresh\n"
       "input_window - 0,585 899x48\n"
       "status_display - 0,543 899x42 refresh\n"
       "channel_window shown 0,0 899x434\n"
       "main_display - 0,434 899x109 refresh\n"},
  };
  expect_layouts(cases, static_cast<int>(std::size(cases)));
}

// Layout 0 places neither a docked automap nor the group display, yet an undocked automap still
// gets its 180x160 frame at 0,0.
TEST(MainWindowLayout, EmbeddedLeavesAutomapAndGroupToTheMainDisplay) {
  const layout_case cases[] = {
      {"docked automap and group display are overlays",
       [](vexa_mw_layout_input& in) { in.settings.current_layout = 0; },
       "direction_buttons hidden\n"
       "hint_buttons shown 901,2 97x698\n"
       "automap_frame -\n"
       "automap -\n"
       "group_display -\n"
       "fkey_buttons shown 0,654 358x46\n"
       "popup_buttons shown 358,654 642x46\n"
       "status_bar - 0,633 899x21 refresh\n"
       "input_window - 0,585 899x48\n"
       "status_display - 0,543 899x42 refresh\n"
       "channel_window hidden\n"
       "main_display - 0,0 899x543 refresh\n"},
      {"undocked automap sizes its frame; popup buttons span the window",
       [](vexa_mw_layout_input& in) {
         in.settings.current_layout = 0;
         in.settings.automap_docked = 0;
         in.settings.fkey_button_display = 0;
         in.settings.hint_button_enable = 0;
         in.settings.hpbar_enable = 0;
         in.settings.exp_display = 0;
         // Input 100 tall goes from 533 to 633 on the status bar; only the enemy gauge is on, so
         // the status display is 21 tall.
         in.settings.input_height = 100;
       },
       "direction_buttons hidden\n"
       "hint_buttons hidden\n"
       "automap_frame - 0,0 180x160\n"
       "automap - 0,0 180x160\n"
       "group_display -\n"
       "fkey_buttons hidden\n"
       "popup_buttons shown 0,654 1000x46\n"
       "status_bar - 0,633 1000x21 refresh\n"
       "input_window - 0,533 1000x100\n"
       "status_display - 0,512 1000x21 refresh\n"
       "channel_window hidden\n"
       "main_display - 0,0 1000x512 refresh\n"},
  };
  expect_layouts(cases, static_cast<int>(std::size(cases)));
}

// The right column takes 101 pixels (main 899 wide) when either button set is shown and none when
// both are off. At height 100 the hint buttons below 134 get the one-pixel minimum rather than 100
// - 134.
TEST(MainWindowLayout, ButtonColumn) {
  struct {
    int direction, hint, height;
    const char* expected;
    int main_width;
  } cases[] = {
      {0, 1, 700, "direction_buttons hidden\nhint_buttons shown 901,2 97x698\n", 899},
      {1, 1, 700, "direction_buttons shown 901,2 97x130\nhint_buttons shown 901,134 97x566\n", 899},
      {1, 0, 700, "direction_buttons shown 901,2 97x130\nhint_buttons hidden\n", 899},
      {0, 0, 700, "direction_buttons hidden\nhint_buttons hidden\n", 1000},
      {1, 1, 100, "direction_buttons shown 901,2 97x130\nhint_buttons shown 901,134 97x1\n", 899},
  };
  for (const auto& c : cases) {
    // bare_input has no left column, so main and input width depend only on the button column.
    vexa_mw_layout_input in = bare_input();
    in.client.h = c.height;
    in.settings.direction_button_enable = c.direction;
    in.settings.hint_button_enable = c.hint;
    const vexa_mw_layout layout = vexa_mw_compute_layout(in);
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(describe("direction_buttons", layout.direction_buttons) + describe("hint_buttons", layout.hint_buttons),
              c.expected);
    EXPECT_EQ(layout.main_display.rect.w, c.main_width);
    EXPECT_EQ(layout.input_window.rect.w, c.main_width);
  }
}

// The function keys take the width their descriptions want, leaving a
// quarter of the row (from the main column's left) to the popup buttons, and
// never less than eight square keys.
TEST(MainWindowLayout, FunctionKeyRowTakesTheWidthItsKeysWant) {
  // The row runs from main's left at 184 to 1000, 816 pixels. 580 fits, 800 is held to 816 - 816/4
  // = 612, popup 204. At width 500 the row is 316, so the keys keep their minimum of 358 and the
  // popup width 500 - 542 is raised to 1.
  struct {
    int preferred, client_w;
    const char* expected;
  } cases[] = {
      {0, 1000, "fkey_buttons shown 184,654 358x46\npopup_buttons shown 542,654 458x46\n"},
      {580, 1000, "fkey_buttons shown 184,654 580x46\npopup_buttons shown 764,654 236x46\n"},
      {800, 1000, "fkey_buttons shown 184,654 612x46\npopup_buttons shown 796,654 204x46\n"},
      {580, 500, "fkey_buttons shown 184,654 358x46\npopup_buttons shown 542,654 1x46\n"},
  };
  // Each case overrides the preferred width that default_input took from the sample panes.
  for (const auto& c : cases) {
    vexa_mw_layout_input in = default_input();
    in.client.w = c.client_w;
    in.panes.fkey_preferred_width = c.preferred;
    const vexa_mw_layout layout = vexa_mw_compute_layout(in);
    EXPECT_EQ(describe("fkey_buttons", layout.fkey_buttons) + describe("popup_buttons", layout.popup_buttons),
              c.expected)
        << c.preferred << " in " << c.client_w;
  }
}

// The input line sits on whichever is highest: status bar (633 with buttons, 679 without), button
// row at 654 giving 606, or the window bottom giving 652.
TEST(MainWindowLayout, WithoutGaugesTheInputLineSitsOnTheStatusBarOrTheButtonRow) {
  struct {
    int status_bar, fkey, popup;
    const char* expected;
  } cases[] = {
      {1, 1, 0,
       "status_bar - 0,633 1000x21 refresh\ninput_window - 0,585 1000x48\n"
       "status_display -\nmain_display - 0,0 1000x585 refresh\n"},
      {1, 0, 0,
       "status_bar - 0,679 1000x21 refresh\ninput_window - 0,631 1000x48\n"
       "status_display -\nmain_display - 0,0 1000x631 refresh\n"},
      {0, 1, 0, "status_bar -\ninput_window - 0,606 1000x48\nstatus_display -\nmain_display - 0,0 1000x606 refresh\n"},
      {0, 0, 1, "status_bar -\ninput_window - 0,606 1000x48\nstatus_display -\nmain_display - 0,0 1000x606 refresh\n"},
      {0, 0, 0, "status_bar -\ninput_window - 0,652 1000x48\nstatus_display -\nmain_display - 0,0 1000x652 refresh\n"},
  };
  for (const auto& c : cases) {
    vexa_mw_layout_input in = bare_input();
    in.settings.status_bar = c.status_bar;
    in.settings.fkey_button_display = c.fkey;
    in.settings.popup_display = c.popup;
    const vexa_mw_layout l = vexa_mw_compute_layout(in);
    EXPECT_EQ(describe("status_bar", l.status_bar) + describe("input_window", l.input_window) +
                  describe("status_display", l.status_display) + describe("main_display", l.main_display),
              c.expected);
  }
}

// One gauge gives 21 pixels, and 42 only when the enemy and hp gauges are both on; exp alone or
// with one other still gives 21.
TEST(MainWindowLayout, StatusDisplayHeightFollowsTheGauges) {
  struct {
    int enemy, hp, exp, height;
  } cases[] = {
      {0, 0, 0, 0},  {0, 0, 1, 21}, {0, 1, 0, 21}, {0, 1, 1, 21},
      {1, 0, 0, 21}, {1, 0, 1, 21}, {1, 1, 0, 42}, {1, 1, 1, 42},
  };
  for (const auto& c : cases) {
    vexa_mw_layout_input in = bare_input();
    in.settings.enemy_hpbar_enable = c.enemy;
    in.settings.hpbar_enable = c.hp;
    in.settings.exp_display = c.exp;
    const vexa_mw_layout l = vexa_mw_compute_layout(in);
    SCOPED_TRACE(testing::Message() << "enemy " << c.enemy << " hp " << c.hp << " exp " << c.exp);
    // The status display is placed only when some gauge is on, and main always ends where it
    // begins.
    EXPECT_EQ(l.status_display.placed, c.height > 0);
    if (c.height > 0) {
      EXPECT_EQ(l.status_display.rect, (vexa_rect{0, 652 - c.height, 1000, c.height}));
      EXPECT_TRUE(l.status_display.refresh);
    }
    EXPECT_EQ(l.main_display.rect, (vexa_rect{0, 0, 1000, 652 - c.height}));
  }
}

// Only login state 2 places the channel window: 25 percent of 652 is 163. Every other state leaves
// main the full 652.
TEST(MainWindowLayout, ChannelWindowOnlyWhileLoggedIn) {
  for (int state : {0, 1, 2, 3}) {
    vexa_mw_layout_input in = bare_input();
    in.login_state = state;
    in.settings.channel_window_enable = 1;
    const vexa_mw_layout l = vexa_mw_compute_layout(in);
    if (state == 2) {
      EXPECT_EQ(describe("channel_window", l.channel_window) + describe("main_display", l.main_display),
                "channel_window shown 0,0 1000x163\nmain_display - 0,163 1000x489 refresh\n");
    } else {
      EXPECT_EQ(describe("channel_window", l.channel_window) + describe("main_display", l.main_display),
                "channel_window hidden\nmain_display - 0,0 1000x652 refresh\n")
          << "login state " << state;
    }
  }
}

// The channel window's share of the room above the input rows (bottom =
// height - 24 here): a product below 100 gives 1 pixel, and the largest
// share a file may hold cannot overflow in a very tall window.
TEST(MainWindowLayout, ChannelWindowHeight) {
  // 700 - 24 = 676 times 25 percent is 169; at 10 percent 67.6 cuts to 67. Heights 33 and 34 give
  // 90 and 100, both 1 pixel, and 44 gives 2. At 30000000, 29999976 times 80 exceeds 2^31 - 1, yet
  // 23999980 comes out.
  struct {
    int height, percent, channel, main_height;
  } cases[] = {
      {700, 25, 169, 507}, {700, 10, 67, 609}, {33, 10, 1, 8},
      {34, 10, 1, 9},      {44, 10, 2, 18},    {10, 80, 1, 1},
      {30000000, 80, 23999980, 5999996},
  };
  for (const auto& c : cases) {
    vexa_mw_layout_input in = bare_input();
    in.client.h = c.height;
    in.settings.input_height = 24;
    in.settings.channel_window_enable = 1;
    in.settings.channel_window_height = c.percent;
    const vexa_mw_layout l = vexa_mw_compute_layout(in);
    SCOPED_TRACE(testing::Message() << "height " << c.height << " percent " << c.percent);
    EXPECT_EQ(l.channel_window.rect, (vexa_rect{0, 0, 1000, c.channel}));
    EXPECT_EQ(l.main_display.rect, (vexa_rect{0, c.channel, 1000, c.main_height}));
  }
}

// A client of zero width or height is laid out as the last size, 800x600. For the real 800x600
// case the last size is set to 1000x700, so only the client size can give these rectangles.
TEST(MainWindowLayout, MinimisedWindowUsesTheLastClientSize) {
  struct {
    vexa_size client;
  } cases[] = {{{0, 0}}, {{0, 500}}, {{800, 0}}, {{800, 600}}};
  for (const auto& c : cases) {
    vexa_mw_layout_input in = default_input();
    in.settings.current_layout = 0;
    in.client = c.client;
    in.last_client = {800, 600};
    if (c.client.w != 0 && c.client.h != 0) in.last_client = {1000, 700};  // a real size wins
    const vexa_mw_layout l = vexa_mw_compute_layout(in);
    SCOPED_TRACE(testing::Message() << "client " << c.client.w << " x " << c.client.h);
    // From 800x600: hint at 800 - 99 = 701, 598 tall; popup at 600 - 46 = 554; input at 554 - 21 -
    // 48 = 485; main 699 wide.
    EXPECT_EQ(l.hint_buttons.rect, (vexa_rect{701, 2, 97, 598}));
    EXPECT_EQ(l.popup_buttons.rect, (vexa_rect{358, 554, 442, 46}));
    EXPECT_EQ(l.input_window.rect, (vexa_rect{0, 485, 699, 48}));
    EXPECT_EQ(l.main_display.rect, (vexa_rect{0, 0, 699, 443}));
  }
}

// Positions may go negative (hint column at 1 - 99 = -98, button row at 1 - 46 = -45) while every
// width and height stays at least 1, and the channel window and main each get 1x1.
TEST(MainWindowLayout, OnePixelWindowStillGivesEveryPaneAPixel) {
  vexa_mw_layout_input in = default_input();
  in.client = {1, 1};
  in.settings.current_layout = 0;
  in.settings.direction_button_enable = 1;
  in.settings.input_height = 24;
  in.settings.channel_window_enable = 1;
  in.settings.channel_window_height = 80;
  EXPECT_EQ(describe(vexa_mw_compute_layout(in)),
            "direction_buttons shown -98,2 97x130\n"
            "hint_buttons shown -98,134 97x1\n"
            "automap_frame -\n"
            "automap -\n"
            "group_display -\n"
            "fkey_buttons shown 0,-45 358x46\n"
            "popup_buttons shown 358,-45 1x46\n"
            "status_bar - 0,-66 1x21 refresh\n"
            "input_window - 0,-90 1x24\n"
            "status_display - 0,-132 1x42 refresh\n"
            "channel_window shown 0,0 1x1\n"
            "main_display - 0,1 1x1 refresh\n");
}

// Every switch combination in small windows, before any size was seen (the
// last size is still -1 x -1) and with empty panes: nothing below 1 pixel.
TEST(MainWindowLayout, TinyWindowsNeverGiveAPaneLessThanOnePixel) {
  // -1 stands for a window whose size has not been seen: client 0x0 with last size -1x-1.
  const int sizes[] = {-1, 1, 2, 5, 40};
  for (int layout = 0; layout <= 2; ++layout) {
    // Twelve flags give 4096 combinations, each tried at 25 sizes in all three layouts.
    for (int bits = 0; bits < (1 << 12); ++bits) {
      vexa_mw_layout_input in;
      vexa_mw_layout_settings& s = in.settings;
      s.current_layout = layout;
      int* const flags[] = {&s.automap_docked,      &s.automap_display,    &s.direction_button_enable,
                            &s.hint_button_enable,  &s.fkey_button_display, &s.popup_display,
                            &s.status_bar,          &s.hpbar_enable,        &s.exp_display,
                            &s.enemy_hpbar_enable,  &s.channel_window_enable, &s.group_status_display};
      for (int i = 0; i < 12; ++i) *flags[i] = (bits >> i) & 1;
      // An input 800 tall and an 80 percent channel share overflow every tested size.
      s.input_height = 800;
      s.channel_window_height = 80;
      in.login_state = 2;
      for (int w : sizes) {
        for (int h : sizes) {
          in.client = w < 0 || h < 0 ? vexa_size{0, 0} : vexa_size{w, h};
          in.last_client = w < 0 || h < 0 ? vexa_size{-1, -1} : vexa_size{w, h};
          const vexa_mw_layout l = vexa_mw_compute_layout(in);
          const vexa_pane_placement* const panes[] = {
              &l.direction_buttons, &l.hint_buttons,   &l.automap_frame, &l.automap,
              &l.group_display,     &l.fkey_buttons,   &l.popup_buttons, &l.status_bar,
              &l.input_window,      &l.status_display, &l.channel_window, &l.main_display};
          for (const vexa_pane_placement* pane : panes) {
            if (!pane->placed) continue;
            // ASSERT ends the test at the first pane under one pixel, printing its whole layout
            // and flag bits.
            ASSERT_GE(pane->rect.w, 1) << describe(l) << "layout " << layout << " bits " << bits;
            ASSERT_GE(pane->rect.h, 1) << describe(l) << "layout " << layout << " bits " << bits;
          }
        }
      }
    }
  }
}

}  // namespace
