/*
 * This test checks show_channel_send, which puts a channel line into the channel's own display and
 * returns whether the main display should show it too. Only enable 1 with dupe 0 keeps the line
 * out of the main display. Each case builds a new 600 x 200 main display, while the channel window
 * persists across cases, so the gossip display collects one line per case. In both places the
 * tilde code is removed, leaving "Bo: hi".
 */
#include <gtest/gtest.h>

#include "display/vexa_ansi_display.h"
#include "display/vexa_channel_send.h"
#include "tests/display/channel_window_fixture.h"

namespace {

TEST_F(channel_window_test, channel_messages_reach_the_main_display_unless_the_window_has_them_alone) {
  struct {
    int enable, dupe;
    bool main_gets_it;
  } cases[] = {{1, 0, false}, {1, 1, true}, {0, 0, true}, {0, 1, true}};
  for (const auto& c : cases) {
    null_textctrl_view view;
    vexa_ansi_display main_display(view);
    main_display.set_font(fake_font(), 0);
    main_display.on_resize(600, 200);
    const bool refresh = show_channel_send(channels, main_display, "gossip", "Bo: ~Rhi", c.enable, c.dupe);
    EXPECT_EQ(refresh, c.main_gets_it) << c.enable << c.dupe;
    main_display.layout_if_stale();
    // last_line is negative when the main display holds nothing, and that case is compared as an
    // empty string.
    const std::string main_text = main_display.last_line() >= 0 ? main_display.line_text(main_display.last_line()) : "";
    EXPECT_EQ(main_text == "Bo: hi", c.main_gets_it) << c.enable << c.dupe << " '" << main_text << "'";
    vexa_channel_display& gossip = *entry("gossip").display;
    gossip.layout_if_stale();
    EXPECT_EQ(gossip.line_text(gossip.last_line()), "Bo: hi") << "a line of its own, the colour code decoded";
    // The count comes from the host's update_display, so the window itself asked for the repaint.
    EXPECT_GT(host.of(gossip).updates, 0) << "the window brings itself up to date";
  }
}

}  // namespace
