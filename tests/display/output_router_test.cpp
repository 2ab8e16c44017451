// Game text routed to popups with "append" and "divert": what each display
// shows afterwards, unknown names, nesting and the player's own suspension.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "display/vexa_output_router.h"
#include "tests/display/popup_fakes.h"

namespace {

// Looks popups up by name in a map of owned windows. Unknown names give nullptr. All the windows
// share one view and one owner.
class named_displays : public vexa_popup_displays {
 public:
  vexa_ansi_display* popup_display(const char* name) override {
    auto it = displays.find(name);
    return it == displays.end() ? nullptr : it->second.get();
  }
  // The returned reference stays valid while the map keeps the unique_ptr, since further inserts
  // do not move the window.
  tolvik_ansi_window& add(const std::string& name) {
    auto display = std::make_unique<tolvik_ansi_window>(view, owner);
    display->set_font(fake_font(), 0);
    display->on_resize(2000, 400);
    tolvik_ansi_window& made = *display;
    displays[name] = std::move(display);
    return made;
  }
  recording_textctrl_view view;
  null_display_owner owner;
  std::map<std::string, std::unique_ptr<tolvik_ansi_window>> displays;
};

// The members are built in order, so popups exists before who and map are added, and the router is
// built last from main and popups.
struct routing_under_test {
  recording_textctrl_view main_view;
  null_display_owner owner;
  tolvik_ansi_window main{main_view, owner};
  named_displays popups;
  tolvik_ansi_window& who = popups.add("who");
  tolvik_ansi_window& map = popups.add("map");
  vexa_output_router router{main, popups};

  routing_under_test() {
    main.set_font(fake_font(), 0);
    main.on_resize(2000, 400);
  }
  // Sends text to whichever display the router currently targets.
  void game_text(const std::string& text) { feed(router.current(), text); }
};

TEST(OutputRouter, DivertedTextReplacesThePopupsTextAndNeverReachesTheMainDisplay) {
  routing_under_test t;
  feed(t.who, "old list\n");
  t.game_text("before\n");
  t.router.divert("who");
  t.game_text("Ann\n");
  // The diverted text is held back. On undivert it replaces the old list rather than adding to it.
  EXPECT_EQ(shown_text(t.who), "old list\n") << "nothing shows until the undivert";
  t.game_text("Bob\n");
  t.router.undivert();
  t.game_text("after\n");
  EXPECT_EQ(shown_text(t.main), "before\nafter\n");
  EXPECT_EQ(shown_text(t.who), "Ann\nBob\n");
  EXPECT_FALSE(t.who.stream().suspended());
}

TEST(OutputRouter, AppendedTextAddsToThePopupsText) {
  routing_under_test t;
  feed(t.who, "Ann\n");
  t.router.append("who");
  t.game_text("Bob\n");
  t.router.unappend();
  t.game_text("back\n");
  EXPECT_EQ(shown_text(t.who), "Ann\nBob\n");
  EXPECT_EQ(shown_text(t.main), "back\n");
}

TEST(OutputRouter, AnUnknownNameLeavesOutputOnTheMainDisplayWithANotice) {
  // Runs once with append and once with divert. The unknown name ends the earlier append to "who"
  // and sends a notice to main.
  for (const bool divert : {false, true}) {
    routing_under_test t;
    t.game_text("before\n");
    t.router.append("who");
    if (divert) {
      t.router.divert("nosuch");
    } else {
      t.router.append("nosuch");
    }
    t.game_text("text\n");
    EXPECT_EQ(&t.router.current(), &t.main);
    EXPECT_EQ(shown_text(t.main), "before\n\nSorry, no popup window by that name has been defined.\n\ntext\n");
    EXPECT_EQ(shown_text(t.who), "");
  }
}

TEST(OutputRouter, ANewRedirectEndsTheOneInForce) {
  routing_under_test t;
  t.router.divert("who");
  t.game_text("Ann\n");
  // Diverting to "map" ends the divert to "who", whose text then shows.
  t.router.divert("map");
  t.game_text("a map\n");
  EXPECT_EQ(shown_text(t.who), "Ann\n") << "the first divert was ended, its text shown";
  EXPECT_FALSE(t.who.stream().suspended());
  t.router.append("who");
  t.game_text("Bob\n");
  t.router.unappend();
  EXPECT_EQ(shown_text(t.map), "a map\n");
  EXPECT_EQ(shown_text(t.who), "Ann\nBob\n");
  EXPECT_FALSE(t.map.stream().suspended());
  EXPECT_EQ(shown_text(t.main), "");
}

// Each call here ends a redirect or has none to end, yet main stays suspended because the player
// suspended it. The diverted map is resumed.
TEST(OutputRouter, UndivertNeverResumesADisplayThePlayerSuspended) {
  routing_under_test t;
  t.main.suspend_updates();
  t.router.undivert();
  t.router.append("who");
  t.router.unappend();
  t.router.divert("map");
  t.router.undivert();
  EXPECT_TRUE(t.main.stream().suspended());
  EXPECT_FALSE(t.map.stream().suspended());
}

// The connection drops between "divert" and "undivert": the popups go, and
// the next game text must reach the main display, not a deleted popup.
TEST(OutputRouter, ClearingThePopupsSendsOutputBackToTheMainDisplay) {
  popups_under_test t;
  recording_textctrl_view main_view;
  null_display_owner owner;
  tolvik_ansi_window main{main_view, owner};
  vexa_output_router router{main, t.manager};
  // Lets the manager tell the router when its popups go.
  t.manager.set_output_router(&router);
  t.manager.create_window(popup_message("who"));

  router.divert("who");
  EXPECT_EQ(&router.current(), &t.window("who").display());
  // Clearing deletes the "who" window, and the router must fall back to main.
  t.manager.clear();
  EXPECT_EQ(&router.current(), &main);
  EXPECT_FALSE(router.diverted());
  feed(router.current(), "still here\n");
  router.undivert();
  EXPECT_EQ(shown_text(main), "still here\n");
  // The router is destroyed before t, so the manager must not keep a pointer to it.
  t.manager.set_output_router(nullptr);
}

}  // namespace
