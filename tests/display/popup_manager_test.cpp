// The popup manager: creating popups from the server's definitions, the bar
// and menu-only lists, toggling and what it tells the server, and clearing
// on disconnect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vexa_tick_timer.h"
#include "display/vexa_output_router.h"
#include "tests/display/popup_fakes.h"
#include "tests/support/log_capture.h"

namespace {

// Drives vexa_popup_manager through popups_under_test and checks its replies to server
// definitions, bar clicks, toggles by number, menu choices and clear. Results are read from the
// manager's bar and menu-only lists and its menu entries. They are also read from the fake
// factory's alive list and the shared journal, and from the commands, echo flags and focus returns
// recorded by journaling_actions. Several tests let a command hook call clear() while a toggle is
// still running, checking that the manager survives its buttons being deleted under it.
// log_capture collects log lines so errors and warnings can be matched word for word.
TEST(PopupManager, ADefinitionWithoutNameOrTitleCreatesNothing) {
  struct row {
    const char* name;
    const char* title;
    const char* logged;
  };
  for (const row& r : {row{"", "Who", "Error in vexa_popup_manager::create_window(), no name.\n"},
                       row{"who", "", "Error in vexa_popup_manager::create_window(), no title.\n"}}) {
    log_capture log(2);
    // A fresh manager for each row, so the check on rebuilds counts only this definition.
    popups_under_test t;
    tolvik_rpc::popup_window message;
    message.set_name(r.name);
    message.set_display_name(r.title);
    t.manager.create_window(message);
    EXPECT_TRUE(t.frames.alive.empty()) << r.logged;
    EXPECT_TRUE(log.contains(r.logged)) << log.text();
    EXPECT_EQ(t.menu_view.rebuilds, 0);
  }
}

TEST(PopupManager, ASecondDefinitionOfANameChangesNothing) {
  popups_under_test t;
  t.manager.create_window(popup_message("who", "Who is on"));
  feed(t.window("who").display(), "Ann\nBob\n");
  // A repeated name is ignored as a whole. The title, size, command and "menuonly" of the second
  // definition take no effect, and the window keeps the text it already had.
  t.manager.create_window(popup_message("who", "Another title", 10, 3, "look", "menuonly"));
  ASSERT_EQ(t.frames.alive.size(), 1u);
  EXPECT_EQ(t.window("who").title(), "Who is on");
  EXPECT_EQ(shown_text(t.window("who").display()), "Ann\nBob\n");
  EXPECT_EQ(t.bar_names(), std::vector<std::string>{"who"});
  // Still the empty open command of the first definition, not "look".
  EXPECT_EQ(t.manager.bar_buttons()[0]->open_command(), "");
}

TEST(PopupManager, NewPopupsGoToTheFrontAndMenuOnlyOnesStayOutOfTheBar) {
  popups_under_test t;
  t.manager.create_window(popup_message("a"));
  // "menuonly" is found among other options in the string.
  t.manager.create_window(popup_message("m", "", 40, 10, "", "nowrap menuonly"));
  t.manager.create_window(popup_message("b"));
  t.manager.create_window(popup_message("c"));
  // Each new popup goes to the front of its list.
  EXPECT_EQ(t.bar_names(), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(t.menu_only_names(), std::vector<std::string>{"m"});
  EXPECT_FALSE(t.manager.menu_only_buttons()[0]->shown());
  // find searches the menu-only list as well as the bar.
  EXPECT_EQ(t.manager.find("m"), t.manager.menu_only_buttons()[0]->window());
  EXPECT_EQ(t.manager.find("x"), nullptr);
  EXPECT_EQ(t.manager.find("A"), nullptr) << "names are compared exactly";
  for (fake_popup_frame* frame : t.frames.alive) EXPECT_FALSE(frame->is_shown());
}

TEST(PopupManager, TheBarLaysOutSquaresNewestFirstAndAClickTogglesItsPopup) {
  popups_under_test t;
  t.manager.create_window(popup_message("a"));
  t.manager.create_window(popup_message("b"));
  // With a 30-pixel-high bar, the buttons are 23-pixel squares starting at x 4 with 4-pixel gaps.
  // The second button therefore spans x 31 to 53, and x 27 to 30 belongs to no button.
  t.manager.on_resize(300, 30);
  const auto& bar = t.manager.bar_buttons();
  EXPECT_EQ((std::vector<int>{bar[0]->x(), bar[0]->y(), bar[0]->width(), bar[0]->height()}),
            (std::vector<int>{4, 4, 23, 23}));
  EXPECT_EQ(bar[1]->x(), 4 + 23 + 4);
  EXPECT_EQ(t.manager.button_at(31 + 5, 10), bar[1].get());
  EXPECT_EQ(t.manager.button_at(29, 10), nullptr) << "the gap between buttons";

  // x 36 falls on bar[1], which is "a", the older popup. The same click opens it and then closes
  // it.
  t.manager.mouse(mouse_at(vexa_mouse_event::left_down, 36, 10));
  EXPECT_TRUE(t.window("a").is_shown());
  EXPECT_EQ(bar[1]->state(), vexa_image_button::kDown);
  t.manager.mouse(mouse_at(vexa_mouse_event::left_down, 36, 10));
  EXPECT_FALSE(t.window("a").is_shown());
  EXPECT_EQ(bar[1]->state(), vexa_image_button::kUp);
  // The empty middle entry is a's open command, which is sent even when empty.
  EXPECT_EQ(t.actions.commands, (std::vector<std::string>{"tvkwindow open a", "", "tvkwindow close a"}));
}

TEST(PopupManager, TogglingByNumberCountsTheBarFromItsFrontThenTheMenuOnlyPopups) {
  struct row {
    int number;
    const char* opened;  // null: none
  };
  // The bar is numbered from the front, c b a as 1 to 3, then the menu-only popups newest first,
  // m2 as 4 and m1 as 5. Numbers 6, 0 and -1 fall outside both lists and do nothing.
  for (const row& r : {row{1, "c"}, row{3, "a"}, row{4, "m2"}, row{5, "m1"}, row{6, nullptr}, row{0, nullptr},
                       row{-1, nullptr}}) {
    popups_under_test t;
    for (const char* name : {"a", "m1", "b", "m2", "c"}) {
      const bool menu_only = name[0] == 'm';
      t.manager.create_window(popup_message(name, "", 40, 10, "", menu_only ? "menuonly" : ""));
    }
    t.manager.toggle(r.number);
    const std::vector<std::string> expected =
        r.opened ? std::vector<std::string>{std::string("tvkwindow open ") + r.opened, ""} : std::vector<std::string>{};
    EXPECT_EQ(t.actions.commands, expected) << r.number;
  }
}

TEST(PopupManager, OpeningAndClosingTellTheServerWithoutEchoAndMoveTheCheckMark) {
  popups_under_test t;
  t.manager.create_window(popup_message("who", "", 40, 10, "who -popup"));
  t.manager.create_window(popup_message("map"));
  // Index 1 because "map", created later, stands at the front of the bar.
  vexa_popup_button& who = *t.manager.bar_buttons()[1];
  ASSERT_EQ(who.name(), "who");

  who.toggle_state();
  EXPECT_TRUE(t.window("who").is_shown());
  EXPECT_EQ(who.state(), vexa_image_button::kDown);
  // The first popup created holds menu id 95.
  EXPECT_TRUE(t.manager.menu().checked(95));
  EXPECT_EQ(t.menu_view.checks, (std::map<int, bool>{{95, true}}));
  EXPECT_EQ(t.actions.commands, (std::vector<std::string>{"tvkwindow open who", "who -popup"}));
  // Neither the open line nor the popup's own command is echoed.
  EXPECT_EQ(t.actions.echoes, (std::vector<bool>{false, false}));
  // Each toggle returns focus once.
  EXPECT_EQ(t.actions.focus_returns, 1);

  who.toggle_state();
  EXPECT_FALSE(t.window("who").is_shown());
  EXPECT_EQ(who.state(), vexa_image_button::kUp);
  EXPECT_FALSE(t.manager.menu().checked(95));
  EXPECT_EQ(t.menu_view.checks, (std::map<int, bool>{{95, false}}));
  EXPECT_EQ(t.actions.commands.back(), "tvkwindow close who");
  EXPECT_EQ(t.actions.focus_returns, 2);
}

TEST(PopupManager, TheCloseBoxHidesThePopupAndItKeepsItsText) {
  popups_under_test t;
  t.manager.create_window(popup_message("who"));
  vexa_popup_button& who = *t.manager.bar_buttons()[0];
  who.toggle_state();
  feed(t.window("who").display(), "Ann\n");
  // The close box hides the popup and sends the close command, but keeps the frame and its text,
  // so opening it again shows "Ann".
  who.window_closed();
  EXPECT_FALSE(t.window("who").is_shown());
  EXPECT_EQ(who.state(), vexa_image_button::kUp);
  EXPECT_FALSE(t.manager.menu().checked(95));
  EXPECT_EQ(t.actions.commands.back(), "tvkwindow close who");
  ASSERT_EQ(t.frames.alive.size(), 1u);
  who.toggle_state();
  EXPECT_EQ(shown_text(t.window("who").display()), "Ann\n");
}

TEST(PopupManager, TheServerIsToldOnlyAfterEveryChangeToTheWindow) {
  popups_under_test t;
  t.manager.create_window(popup_message("who", "Who", 40, 10, "who"));
  t.journal.clear();
  t.manager.toggle(1);
  // The window is shown and placed, and focus returned, before any command goes out.
  EXPECT_EQ(t.journal, (std::vector<std::string>{"show Who", "move Who 48,48", "focus", "command tvkwindow open who",
                                                 "command who"}));
  EXPECT_EQ(t.actions.opened, (std::vector<std::string>{"who|Who"})) << "said before the commands, once";
  t.journal.clear();
  t.manager.toggle(1);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"hide Who", "focus", "command tvkwindow close who"}));
}

// An open command that ends the connection clears the popups, and the
// button that sent it, before toggle_state returns.
TEST(PopupManager, AnOpenCommandThatClearsThePopupsIsSafe) {
  popups_under_test t;
  t.actions.on_command = [&t](const std::string& command) {
    if (command == "quit") t.manager.clear();
  };
  t.manager.create_window(popup_message("bye", "Bye", 40, 10, "quit"));
  t.manager.toggle(1);
  EXPECT_TRUE(t.frames.alive.empty());
  EXPECT_TRUE(t.manager.bar_buttons().empty());
  EXPECT_EQ(t.actions.commands, (std::vector<std::string>{"tvkwindow open bye", "quit"}));
  // clear() ran inside the hook on the popup's own "quit" command, so destruction is the last
  // thing journaled.
  EXPECT_EQ(t.journal.back(), "destroy Bye");
}

TEST(PopupManager, TheCloseBoxOfAPopupClearedByItsCloseCommandIsSafe) {
  popups_under_test t;
  t.actions.on_command = [&t](const std::string& command) {
    // Here clear() runs on the close command sent from the close box, a second path where the
    // button is deleted during its own call.
    if (command == "tvkwindow close bye") t.manager.clear();
  };
  t.manager.create_window(popup_message("bye"));
  t.manager.toggle(1);
  t.manager.bar_buttons()[0]->window_closed();
  EXPECT_TRUE(t.frames.alive.empty());
}

TEST(PopupManager, MenuItemsGetIdsInOrderOfCreationAndShowNewestFirst) {
  popups_under_test t;
  auto labels = [&t] {
    std::vector<std::string> out;
    for (const vexa_popup_menu::entry& e : t.manager.menu().entries()) out.push_back(std::to_string(e.id) + " " + e.label);
    return out;
  };
  // With no popups, the menu holds a single disabled placeholder.
  EXPECT_EQ(labels(), std::vector<std::string>{"111 Not Connected"});
  EXPECT_FALSE(t.manager.menu().entries()[0].enabled);
  t.manager.create_window(popup_message("a"));
  t.manager.create_window(popup_message("m", "", 40, 10, "", "menuonly"));
  t.manager.create_window(popup_message("R&D\x01\t"));
  // Items are newest first, with ids in creation order, followed by a separator (id -1) and the
  // reset item (112). The ampersand is doubled and the control characters are gone from the label.
  // One rebuild happens per created popup.
  EXPECT_EQ(labels(), (std::vector<std::string>{"97 R&&D", "96 m", "95 a", "-1 ", "112 &Reset Window Positions"}));
  EXPECT_EQ(t.menu_view.rebuilds, 3);

  // Each item opens the popup it names, whichever list that popup is in.
  for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{95, "a"}, {96, "m"}, {97, "R&D\x01\t"}}) {
    t.actions.commands.clear();
    EXPECT_TRUE(t.manager.menu_choice(id));
    EXPECT_EQ(t.actions.commands.at(0), "tvkwindow open " + name);
  }
  // 98 belongs to no popup, and 111 is the disabled placeholder; both return false.
  EXPECT_FALSE(t.manager.menu_choice(98));
  EXPECT_FALSE(t.manager.menu_choice(111));

  t.manager.clear();
  EXPECT_EQ(labels(), std::vector<std::string>{"111 Not Connected"});
  t.manager.create_window(popup_message("z"));
  // Ids are handed out again from 95 once clear() has emptied the menu.
  EXPECT_EQ(labels().at(0), "95 z") << "ids count from 95 again";
}

TEST(PopupManager, ItemsWithTheSameLabelStillOpenTheirOwnPopup) {
  popups_under_test t;
  t.manager.create_window(popup_message("ab"));
  // Once the control character is removed, this label matches "ab". The choices below show that an
  // item is found by its id, not its label.
  t.manager.create_window(popup_message("a\x02" "b"));
  ASSERT_EQ(t.manager.menu().entries()[0].label, t.manager.menu().entries()[1].label);
  t.manager.menu_choice(96);
  t.manager.menu_choice(95);
  EXPECT_EQ(t.actions.commands, (std::vector<std::string>{"tvkwindow open a\x02" "b", "", "tvkwindow open ab", ""}));
  EXPECT_EQ(t.menu_view.checks, (std::map<int, bool>{{95, true}, {96, true}}));
}

TEST(PopupManager, TheSeventeenthPopupHasNoMenuItemButItsButtonWorks) {
  log_capture log(2);
  popups_under_test t;
  for (int i = 0; i < 17; ++i) t.manager.create_window(popup_message("p" + std::to_string(i)));
  EXPECT_TRUE(log.contains("vexa_mw::add_popup_menu_item : too many popup windows!\n"));
  // 16 popup items, plus the separator and the reset item.
  EXPECT_EQ(t.manager.menu().entries().size(), 16u + 2u);
  vexa_popup_button& last = *t.manager.bar_buttons()[0];
  // -1 means the button has no menu item, so toggling it sets no check mark.
  EXPECT_EQ(last.menu_id(), -1);
  last.toggle_state();
  EXPECT_TRUE(t.window("p16").is_shown());
  EXPECT_TRUE(t.menu_view.checks.empty());
}

// A server that defines thousands of popups gets the first ones only, with
// one line in the log, until the next connection.
TEST(PopupManager, AFloodOfDefinitionsStopsAtTheLimitWithOneLogLine) {
  log_capture log(2);
  popups_under_test t;
  for (int i = 0; i < 3000; ++i) {
    // Every odd-numbered popup is menu-only, so the limit is reached across both lists together.
    t.manager.create_window(popup_message("p" + std::to_string(i), "P", 80, 24, "", i % 2 ? "menuonly" : ""));
  }
  EXPECT_EQ(t.frames.alive.size(), vexa_popup_manager::kMaxPopups);
  EXPECT_EQ(t.manager.bar_buttons().size() + t.manager.menu_only_buttons().size(), vexa_popup_manager::kMaxPopups);
  // A refused popup leaves no record in the store.
  EXPECT_EQ(t.geometry.records.size(), vexa_popup_manager::kMaxPopups) << "no record for a refused popup";
  EXPECT_EQ(t.manager.find("p32"), nullptr);
  const std::string refusal = "Warning in vexa_popup_manager::create_window(), 32 popup windows already, 'p32' and "
                              "any more refused.\n";
  EXPECT_TRUE(log.contains(refusal)) << log.text();
  // find and rfind agree only when the warning occurs exactly once.
  EXPECT_EQ(log.text().find("Warning in vexa_popup_manager"), log.text().rfind("Warning in vexa_popup_manager"))
      << "one line for the whole flood";

  t.manager.clear();
  log.clear();
  t.manager.create_window(popup_message("again"));
  EXPECT_NE(t.manager.find("again"), nullptr) << "the next connection starts afresh";
  // "again" takes one slot, so q0 to q30 fill the remaining 31, and q31 is the first refused.
  for (int i = 0; i < 40; ++i) t.manager.create_window(popup_message("q" + std::to_string(i)));
  EXPECT_TRUE(log.contains("'q31' and any more refused.\n")) << log.text();
}

TEST(PopupManager, ClearSavesPositionsAndDeletesEveryPopupAndItsFlash) {
  // Live and pending timers are counted before the test, so leftover timers from other tests do
  // not matter.
  const int timers_before =
      vexa_tick_timer::count(vexa_tick_timer::state::live) + vexa_tick_timer::count(vexa_tick_timer::state::pending);
  {
    popups_under_test t;
    t.manager.create_window(popup_message("a"));
    t.manager.create_window(popup_message("m", "", 40, 10, "", "menuonly"));
    t.window("a").move(300, 200);
    t.manager.flash_all();
    vexa_tick_timer::advance_all(200);
    // After 200 ticks, the bar button's flash has changed state.
    EXPECT_NE(t.manager.bar_buttons()[0]->flash_state(), 0);
    EXPECT_EQ(t.manager.menu_only_buttons()[0]->flash_state(), 0) << "menu-only buttons never show";

    t.manager.clear();
    EXPECT_TRUE(t.frames.alive.empty());
    EXPECT_TRUE(t.manager.bar_buttons().empty());
    EXPECT_TRUE(t.manager.menu_only_buttons().empty());
    EXPECT_EQ(t.manager.button_at(6, 6), nullptr);
    // clear() saved a's moved position before deleting it.
    EXPECT_EQ(t.geometry.records["a"].x, 300);
    EXPECT_EQ(t.geometry.records["a"].y, 200);
    // Timers are advanced after clear() and again after the fixture is gone. This lets timers of
    // deleted buttons finish, so the count can return to where it began.
    vexa_tick_timer::advance_all(200);
  }
  vexa_tick_timer::advance_all(200);
  EXPECT_EQ(vexa_tick_timer::count(vexa_tick_timer::state::live) +
                vexa_tick_timer::count(vexa_tick_timer::state::pending),
            timers_before);
}

}  // namespace
