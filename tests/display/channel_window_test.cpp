/*
 * Checks the tabbed channel window through the fixture's say(), which sends a line of text to a
 * named channel, and helpers that read back tab names, shown tabs and the text of a display.
 * Messages land in the collecting "(all)" tab. When a message has a channel name and there is
 * room, it also lands in a tab of that channel, made on first use and kept in byte order after
 * "(all)". The cases also follow selection and new-text highlighting, the two pages of tabs with
 * their page button and tab boxes, and the placeholder shown when no tab is. Clearing, refreshing
 * and hiding are covered last.
 */
#include <gtest/gtest.h>

#include "tests/display/channel_window_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Reduces a button to the three looks the tests compare: a button in the kDown state counts as
// selected whatever its style; otherwise a nonzero style counts as highlighted and zero as plain.
vexa_channel_look look_of(const vexa_button& button) {
  if (button.state() == vexa_image_button::kDown) return vexa_channel_look::selected;
  return button.style() ? vexa_channel_look::highlighted : vexa_channel_look::plain;
}

TEST_F(channel_window_test, first_message_makes_all_and_the_channel_with_all_selected) {
  // The first message creates both tabs at once and "(all)" becomes current, so only the new
  // channel tab gets the new-text flag and the highlighted look.
  say("gossip", "Anna gossips, 'hi'");
  ASSERT_EQ(tab_names(), (std::vector<std::string>{"(all)", "gossip"}));
  vexa_channel_entry& gossip = entry("gossip");
  ASSERT_EQ(channels.current(), channels.all_entry());
  EXPECT_EQ(look_of(*channels.all_entry()->button), vexa_channel_look::selected);
  EXPECT_EQ(look_of(*gossip.button), vexa_channel_look::highlighted);
  EXPECT_EQ(look_of(gossip.button->box()), vexa_channel_look::highlighted) << "the box follows its tab";
  EXPECT_TRUE(gossip.button->new_text);
  EXPECT_FALSE(channels.all_entry()->button->new_text);

  // Each display opens with a header line naming what it collects, ahead of the message itself.
  const std::string gossip_text = shown_text(*gossip.display);
  EXPECT_NE(gossip_text.find("Tabbed display for channel 'gossip'."), std::string::npos) << gossip_text;
  EXPECT_NE(gossip_text.find("Anna gossips, 'hi'"), std::string::npos) << gossip_text;
  const std::string all_text = shown_text(*channels.all_entry()->display);
  EXPECT_NE(all_text.find("Tabbed display for all channels combined."), std::string::npos) << all_text;
  EXPECT_NE(all_text.find("Anna gossips, 'hi'"), std::string::npos) << all_text;

  EXPECT_EQ(host.of(*gossip.display).tooltip, "Tabbed display for channel 'gossip'.");
  EXPECT_EQ(channels.all_entry()->button->tooltip(), "Display of all channels combined.");
  // Only the current tab's display is shown, and the window reports that display as
  // current_display.
  EXPECT_EQ(host.shown_displays(), std::vector<std::string>{"(all)"});
  EXPECT_EQ(channels.current_display(), channels.all_entry()->display);
}

TEST_F(channel_window_test, text_for_the_selected_tab_does_not_highlight_it) {
  say("gossip", "one");
  // Clicking a tab makes it current and clears its new-text flag, while the previously current
  // "(all)" drops to plain.
  channels.click_tab(entry("gossip"));
  EXPECT_EQ(channels.current(), &entry("gossip"));
  EXPECT_FALSE(entry("gossip").button->new_text) << "the click has seen the text";
  EXPECT_EQ(look_of(*entry("gossip").button), vexa_channel_look::selected);
  EXPECT_EQ(look_of(*channels.all_entry()->button), vexa_channel_look::plain);

  // Text for the current tab leaves its flag unset, but the same text also reaches "(all)", which
  // is no longer current and so turns highlighted.
  say("gossip", "two");
  EXPECT_FALSE(entry("gossip").button->new_text);
  EXPECT_EQ(look_of(*entry("gossip").button), vexa_channel_look::selected);
  EXPECT_TRUE(channels.all_entry()->button->new_text);
  EXPECT_EQ(look_of(*channels.all_entry()->button), vexa_channel_look::highlighted);
  EXPECT_EQ(host.shown_displays(), std::vector<std::string>{"gossip"});

  // Going back to "(all)" clears its flag; gossip, whose text was already seen, is plain rather
  // than highlighted.
  channels.click_tab(*channels.all_entry());
  EXPECT_FALSE(channels.all_entry()->button->new_text);
  EXPECT_EQ(look_of(*entry("gossip").button), vexa_channel_look::plain);
}

TEST_F(channel_window_test, tabs_are_sorted_by_bytes_after_all) {
  // Byte order puts '!' before the capitals and the capitals before lower case, so "Zed" precedes
  // "a"; "(all)" comes first regardless.
  for (const char* channel : {"b", "A", "a", "Zed", "!shout"}) say(channel, "x");
  EXPECT_EQ(tab_names(), (std::vector<std::string>{"(all)", "!shout", "A", "Zed", "a", "b"}));
  // All five channels fit on the first page, so every tab is shown.
  EXPECT_EQ(shown_tabs(), tab_names());
}

TEST_F(channel_window_test, a_channel_called_all_has_a_tab_of_its_own) {
  // A channel literally named "(all)" gets its own tab beside the collecting one, and lookup by
  // name finds that tab rather than the collecting one.
  say("(all)", "impostor");
  say("(all)", "again");
  ASSERT_EQ(tab_names(), (std::vector<std::string>{"(all)", "(all)"}));
  vexa_channel_entry* own = channels.find_entry("(all)");
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, channels.all_entry());
  EXPECT_EQ(channels.entries().front().get(), channels.all_entry()) << "the collecting tab stays first";
  const std::string all_text = shown_text(*channels.all_entry()->display);
  // find and rfind return the same position only when the text occurs exactly once.
  EXPECT_EQ(all_text.find("impostor"), all_text.rfind("impostor")) << "shown once in the collecting tab";
  EXPECT_NE(shown_text(*own->display).find("again"), std::string::npos);

  // '!' sorts before '(' bytewise, yet "!" lands after the collecting tab and before the channel
  // called "(all)": the collecting tab keeps first place outside the sort.
  say("!", "x");
  EXPECT_EQ(tab_names(), (std::vector<std::string>{"(all)", "!", "(all)"}));
}

TEST_F(channel_window_test, long_names_are_cut_to_39_and_share_a_tab) {
  // A 60-character name is cut to its first 39 characters. A second name that matches in those 39
  // and differs only after them lands on the same tab, so the three lines share one display and
  // only two entries exist.
  const std::string long_name(60, 'q');
  say(long_name.c_str(), "first");
  say(long_name.c_str(), "second");
  const std::string other = std::string(39, 'q') + "different tail";
  say(other.c_str(), "third");
  ASSERT_EQ(channels.entries().size(), 2u);
  vexa_channel_entry& tab = *channels.entries()[1];
  EXPECT_EQ(tab.name, std::string(39, 'q'));
  EXPECT_EQ(tab.button->label(), std::string(39, 'q'));
  const std::string text = shown_text(*tab.display);
  for (const char* part : {"first", "second", "third"}) EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(channel_window_test, text_without_a_channel_name_goes_to_all_only) {
  // Neither a null nor an empty channel name creates a tab; both lines appear in "(all)" alone.
  say(nullptr, "nameless");
  say("", "empty");
  ASSERT_EQ(tab_names(), std::vector<std::string>{"(all)"});
  const std::string text = shown_text(*channels.all_entry()->display);
  EXPECT_NE(text.find("nameless"), std::string::npos);
  EXPECT_NE(text.find("empty"), std::string::npos);
}

TEST_F(channel_window_test, tabs_are_capped_and_later_channels_go_to_all_only) {
  // Forty channels, chan100 to chan139, arrive. Entries stop at kMaxTabs, with chan130 the last
  // that fits, so kMaxTabs counts the collecting tab plus 31 channel tabs, 32 in all.
  log_capture log(2);
  for (int i = 0; i < 40; ++i) say(("chan" + std::to_string(100 + i)).c_str(), "line " + std::to_string(i));
  EXPECT_EQ(channels.entries().size(), vexa_channel_window::kMaxTabs);
  EXPECT_EQ(channels.find_entry("chan139"), nullptr);
  EXPECT_NE(channels.find_entry("chan130"), nullptr) << "the last that fits";
  // Channels past the cap still reach "(all)", and the log records that they are shown there only.
  EXPECT_NE(shown_text(*channels.all_entry()->display).find("line 39"), std::string::npos);
  EXPECT_TRUE(log.contains("shown in '(all)' only")) << log.text();
  // The cap only refuses new tabs; a channel that already has one keeps receiving its text.
  say("chan100", "old channels still speak");
  EXPECT_NE(shown_text(*entry("chan100").display).find("old channels still speak"), std::string::npos);
}

TEST_F(channel_window_test, a_failed_all_tab_is_logged_and_the_text_dropped) {
  log_capture log(1);
  // With displays refused, the collecting tab cannot be made, so no channel tab is made either,
  // the text is lost and an error is logged. Once displays work again, the next message builds
  // both tabs.
  host.refuse_displays = true;
  say("gossip", "lost");
  EXPECT_TRUE(channels.entries().empty());
  EXPECT_TRUE(log.contains("Error in vexa_channel_window::display_tilde_text(), null 'all' channel?")) << log.text();
  host.refuse_displays = false;
  say("gossip", "kept");
  EXPECT_EQ(tab_names(), (std::vector<std::string>{"(all)", "gossip"}));
}

TEST_F(channel_window_test, the_box_moves_a_channel_to_the_other_page) {
  say("gossip", "x");
  say("ooc", "y");
  // The box toggles a tab's page: gossip moves from page 0 to page 1 and leaves the shown page,
  // which still has tabs, so the placeholder stays hidden.
  channels.click_tab_box(entry("gossip"));
  EXPECT_EQ(entry("gossip").page, 1);
  EXPECT_EQ(shown_tabs(), (std::vector<std::string>{"(all)", "ooc"}));
  EXPECT_FALSE(channels.placeholder_tab().shown());

  channels.click_tab(entry("ooc"));
  // Moving the current tab away hands the selection to the first tab left on the shown page.
  channels.click_tab_box(entry("ooc"));
  EXPECT_EQ(channels.current(), channels.all_entry()) << "the shown page picks its first tab";
  // Once page 0 is empty, nothing is current, and the placeholder tab and its "Blank Channel Tab"
  // display take over.
  channels.click_tab_box(*channels.all_entry());
  EXPECT_TRUE(shown_tabs().empty());
  EXPECT_TRUE(channels.placeholder_tab().shown());
  EXPECT_EQ(host.shown_displays(), std::vector<std::string>{"Blank Channel Tab"});
  EXPECT_EQ(channels.current(), nullptr);
  EXPECT_EQ(channels.current_display(), channels.placeholder_display());
}

TEST_F(channel_window_test, each_page_remembers_its_selected_channel) {
  for (const char* channel : {"a", "b", "c"}) say(channel, "x");
  // Page 0 now holds "(all)" and a, and page 1 holds b and c. The page button's label is the page
  // number plus one, and the button looks highlighted on page 1 and plain on page 0.
  channels.click_tab_box(entry("b"));
  channels.click_tab_box(entry("c"));
  channels.click_tab(entry("a"));

  channels.click_page_button();
  EXPECT_EQ(channels.page(), 1);
  EXPECT_EQ(shown_tabs(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(channels.current(), &entry("b")) << "nothing remembered: the first on the page";
  EXPECT_EQ(channels.page_button().label(), "2");
  EXPECT_EQ(look_of(channels.page_button()), vexa_channel_look::highlighted);
  // Selecting c records it as page 1's choice for the next visit.
  channels.click_tab(entry("c"));

  channels.click_page_button();
  EXPECT_EQ(channels.page(), 0);
  EXPECT_EQ(channels.current(), &entry("a"));
  EXPECT_EQ(channels.page_button().label(), "1");
  EXPECT_EQ(look_of(channels.page_button()), vexa_channel_look::plain);
  channels.click_page_button();
  EXPECT_EQ(channels.current(), &entry("c"));

  // Even with page 1 shown, d is placed on page 0, which still has room.
  say("d", "new");
  EXPECT_EQ(entry("d").page, 0) << "a new channel takes the first page while it has room";
}

TEST_F(channel_window_test, clearing_removes_every_tab_and_forgets_the_selection) {
  for (const char* channel : {"a", "b"}) say(channel, "x");
  // A remembered selection on the other page is set up so the clear has both selections to forget.
  channels.click_tab_box(entry("b"));
  channels.click_page_button();
  ASSERT_NE(channels.other_current(), nullptr);

  channels.clear_channels();
  EXPECT_TRUE(channels.entries().empty());
  // Three displays are destroyed: "(all)", a and b.
  EXPECT_EQ(host.destroyed, 3);
  EXPECT_EQ(channels.current(), nullptr);
  EXPECT_EQ(channels.other_current(), nullptr);
  EXPECT_EQ(channels.all_entry(), nullptr);
  EXPECT_EQ(channels.current_display(), channels.placeholder_display());
  EXPECT_TRUE(channels.placeholder_tab().shown());

  channels.click_page_button();  // back on page 0, nothing remembered
  EXPECT_EQ(channels.current(), nullptr);
  // The next message rebuilds "(all)" and selects it, just as on first use.
  say("a", "after the clear");
  EXPECT_EQ(tab_names(), (std::vector<std::string>{"(all)", "a"}));
  EXPECT_EQ(channels.current(), channels.all_entry());
  EXPECT_NE(shown_text(*entry("a").display).find("after the clear"), std::string::npos);
}

TEST_F(channel_window_test, refresh_paints_only_displays_that_got_text) {
  say("a", "x");
  say("b", "y");
  // With every flag cleared, only a and "(all)" receive new text, so refresh_new_text repaints
  // those two once each and leaves b alone.
  channels.clear_new_text_flags();
  say("a", "z");
  channels.refresh_new_text();
  EXPECT_EQ(host.of(*entry("a").display).updates, 1);
  EXPECT_EQ(host.of(*entry("b").display).updates, 0);
  EXPECT_EQ(host.of(*channels.all_entry()->display).updates, 1);
}

TEST_F(channel_window_test, hiding_the_window_hides_tabs_displays_and_strip) {
  say("a", "x");
  // set_shown(0) hides tabs, displays, the strip and the page button; set_shown(1) brings back the
  // tabs and the strip and shows only the current display.
  channels.set_shown(0);
  EXPECT_TRUE(shown_tabs().empty());
  EXPECT_TRUE(host.shown_displays().empty());
  EXPECT_FALSE(host.strip_shown);
  EXPECT_FALSE(channels.page_button().shown());
  channels.set_shown(1);
  EXPECT_EQ(shown_tabs(), (std::vector<std::string>{"(all)", "a"}));
  EXPECT_EQ(host.shown_displays(), std::vector<std::string>{"(all)"});
  EXPECT_TRUE(host.strip_shown);
}

TEST_F(channel_window_test, placeholders_show_before_any_channel) {
  // Before any channel exists, the "(no channel)" tab and the "Blank Channel Tab" display stand in
  // with a hint text; the first message hides them.
  EXPECT_TRUE(channels.placeholder_tab().shown());
  EXPECT_EQ(channels.placeholder_tab().label(), "(no channel)");
  ASSERT_NE(channels.placeholder_display(), nullptr);
  EXPECT_EQ(host.shown_displays(), std::vector<std::string>{"Blank Channel Tab"});
  EXPECT_NE(shown_text(*channels.placeholder_display())
                .find("(Tabbed channel window - messages from other players will appear here.)"),
            std::string::npos);
  say("a", "x");
  EXPECT_FALSE(channels.placeholder_tab().shown());
}

}  // namespace
