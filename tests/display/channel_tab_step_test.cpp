// The channel tabs from the keyboard: round both pages in the order they
// show, the page turning to the tab chosen.
#include "display/vexa_channel_tab_step.h"

#include <gtest/gtest.h>

#include "tests/display/channel_window_fixture.h"

namespace {

TEST_F(channel_window_test, keys_step_through_the_tabs_of_both_pages) {
  EXPECT_EQ(step_channel_tab(channels, 1), nullptr) << "no tab yet";
  say("gossip", "one");
  say("ooc", "two");
  say("newbie", "three");
  channels.click_tab_box(entry("newbie"));
  ASSERT_EQ(entry("newbie").page, 1);
  ASSERT_EQ(channels.current(), channels.all_entry());

  const char* const forward[] = {"gossip", "ooc", "newbie", "(all)", "gossip"};
  for (const char* name : forward) {
    vexa_channel_entry* chosen = step_channel_tab(channels, 1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, name);
    EXPECT_EQ(channels.current(), chosen);
    EXPECT_EQ(channels.page(), chosen->page) << name << ": its page shows";
  }
  EXPECT_EQ(step_channel_tab(channels, -1)->name, "(all)");
  EXPECT_EQ(step_channel_tab(channels, -1)->name, "newbie");
  EXPECT_EQ(channels.page(), 1);
}

}  // namespace
