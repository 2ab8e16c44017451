// The main game text pane as the main window uses it: ANSI text decoded onto
// the scrollback, suspension, and the owner's part in clicks, the scroll
// lock and resizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/vexa_main_ansi_display.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/recording_textctrl_view.h"

namespace {

// Records each request the display makes of its owner. scrollbar_setting answers the scroll bar
// query.
class recording_owner : public vexa_main_ansi_display_owner {
 public:
  std::vector<std::string> urls;
  int pastes = 0;
  int status_refreshes = 0;
  int scrollbar_setting = 1;
  int overlay_placements = 0;

  void open_url(const char* url) override { urls.push_back(url); }
  void paste_into_input_line() override { ++pastes; }
  void refresh_status_bar() override { ++status_refreshes; }
  int main_scrollbar_enabled() override { return scrollbar_setting; }
  void place_main_display_overlays() override { ++overlay_placements; }
};

struct main_display_under_test {
  recording_textctrl_view view;
  recording_owner owner;
  vexa_main_ansi_display display{view, owner};

  // A wide pane with the layout brought up to date, so every test starts with settled lines.
  main_display_under_test() {
    display.set_font(fake_font(), 0);
    display.on_resize(2000, 200);
    display.layout_if_stale();
  }
  // last_line is inclusive, so the blank line after a final newline is included.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = 0; i <= display.last_line(); ++i) out.push_back(display.line_text(i));
    return out;
  }
};

TEST(MainAnsiDisplay, GameTextShowsWithoutItsEscapesAndKeepsItsHistory) {
  main_display_under_test t;
  const std::string text = "\x1b[1;36mThe Square\x1b[0m\nExits: \x1b[0;32mnorth\x1b[0m\n";
  t.display.xdisplay_ansi_text(text.data(), static_cast<int>(text.size()));
  // The escapes are removed and the final newline leaves an empty last line. The history below
  // keeps the same text with its newlines.
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"The Square", "Exits: north", ""}));
  EXPECT_TRUE(t.display.has_new_text());
  std::string history;
  t.display.for_each_run([&history](const vexa_textctrl::text_run& run) {
    history += run.text;
    return true;
  });
  EXPECT_EQ(history, "The Square\nExits: north\n");
}

TEST(MainAnsiDisplay, SuspendedTextReachesThePaneOnResume) {
  main_display_under_test t;
  t.display.display_text("before\n");
  t.display.suspend_updates();
  t.display.xdisplay_ansi_text("during\n", 7);
  // While suspended, the decoded text must not reach the lines.
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"before", ""}));
  t.display.resume_updates();
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"before", "during", ""}));
}

TEST(MainAnsiDisplay, ClicksAndTheScrollLockReachTheOwner) {
  main_display_under_test t;
  t.display.display_text("see www.quorvane.invalid now\n");
  ASSERT_TRUE(t.display.url_clicked_on(0, 6));
  EXPECT_EQ(t.owner.urls, (std::vector<std::string>{"www.quorvane.invalid"}));

  vexa_mouse_event up{};
  up.kind = vexa_mouse_event::left_up;  // ends the click on the address
  t.display.mouse(up);
  vexa_mouse_event middle{};
  middle.kind = vexa_mouse_event::middle_down;
  middle.middle_held = true;
  // A middle press asks the owner to paste into the input line.
  t.display.mouse(middle);
  EXPECT_EQ(t.owner.pastes, 1);

  const int before = t.owner.status_refreshes;
  t.display.lock_scrolling();
  t.display.unlock_scrolling();
  // Locking and unlocking each refresh the status bar once.
  EXPECT_EQ(t.owner.status_refreshes, before + 2);
}

TEST(MainAnsiDisplay, AResizeAppliesTheScrollBarSettingAndPlacesTheOverlays) {
  main_display_under_test t;
  t.owner.scrollbar_setting = 0;
  const int placements = t.owner.overlay_placements;
  // Turning the setting off and resizing hides the scroll bar, and the resize also places the
  // overlays again.
  t.display.on_resize(1000, 200);
  EXPECT_FALSE(t.view.scrollbar_shown);
  EXPECT_GT(t.owner.overlay_placements, placements);
  t.owner.scrollbar_setting = 1;
  t.display.on_resize(900, 200);
  EXPECT_TRUE(t.view.scrollbar_shown);
}

}  // namespace
