/*
 * These tests cover the channel window's tab strip. They check layout geometry derived from the
 * font's text height, label trimming and the flow of tabs onto a second page, hit testing and
 * tooltips, mouse dispatch, the colours tabs render with, and the gap the shown display opens in
 * its border under its tab. sample_extent measures an 18-character string, and its height th fixes
 * the tab height, th + 4.
 */
#include <gtest/gtest.h>

#include "automap/vexa_bitmap.h"
#include "display/vexa_button_theme.h"
#include "tests/display/button_fakes.h"
#include "tests/display/channel_window_fixture.h"

namespace {

struct sample_extent {
  int tw = 0, th = 0;
  sample_extent() { vexa_bitmap::GetTextExtent(fake_font(), "123456789012345678", tw, th); }
};

bool same(const vexa_pixel& p, const vexa_color& c) { return p.red == c.red && p.green == c.green && p.blue == c.blue; }

TEST_F(channel_window_test, layout_places_tabs_page_button_and_displays) {
  const sample_extent e;
  channels.set_region(20, 30, 600, 300);
  say("a", "x");
  say("b", "x");
  const int tab_h = e.th + 4;
  // c is the left edge of the page-button column: 600 - tab height - 1. With th = 12, tab_h is 16,
  // c is 583, and the page button sits at x 585, 12 wide.
  const int c = 600 - (e.th + 4) - 1;
  EXPECT_EQ(channels.tab_height(), tab_h);
  EXPECT_EQ(channels.page_button().x(), c + 2);
  EXPECT_EQ(channels.page_button().y(), 2);
  EXPECT_EQ(channels.page_button().width(), e.th);

  int x = 1;
  for (const auto& tab : channels.entries()) {
    int label_w = 0;
    int label_h = 0;
    vexa_bitmap::GetTextExtent(fake_font(), tab->name.c_str(), label_w, label_h);
    // With a 20-pixel label and tab_h 16 the tab is 42 wide, its box starts 28 pixels in and is 10
    // wide.
    const int tab_w = label_w + 8 + tab_h - 2;  // padding on both sides, and the box
    EXPECT_EQ(tab->button->x(), x) << tab->name;
    EXPECT_EQ(tab->button->y(), 1);
    EXPECT_EQ(tab->button->width(), tab_w) << tab->name;
    EXPECT_EQ(tab->button->height(), tab_h);
    const vexa_channel_paging_button& box = tab->button->box();
    EXPECT_EQ(box.x(), x + tab_w - tab_h + 2);
    EXPECT_EQ(box.y(), 4);
    EXPECT_EQ(box.width(), tab_h - 6);
    // Tabs start at x 1 with a 2-pixel gap between them.
    x += tab_w + 2;
    const recording_channel_host::pane& pane = host.of(*tab->display);
    EXPECT_EQ(pane.x, 20);
    // Displays fill the region below the strip, which is tab_h + 1 high.
    EXPECT_EQ(pane.y, 30 + tab_h + 1);
    EXPECT_EQ(pane.w, 600);
    EXPECT_EQ(pane.h, 300 - tab_h - 1);
  }
  EXPECT_EQ(host.strip.x, 20);
  EXPECT_EQ(host.strip.y, 30);
  EXPECT_EQ(host.strip.h, tab_h + 1);

  // Too narrow for even one page each: the tabs share the strip.
  for (const auto& tab : channels.entries()) channels.click_tab_box(*tab);
  channels.click_page_button();
  channels.set_region(0, 0, 60, 100);
  // With every tab on page 1 and that page shown, three tabs share 60 - tab_h - 1 pixels, less a
  // 2-pixel gap each. With tab_h 16 that is 43/3 - 2 = 12.
  EXPECT_EQ(channels.entries()[0]->button->width(), (60 - tab_h - 1) / 3 - 2) << "narrow: tabs share the width";
}

// Labels of up to twelve characters show whole; tabs that do not fit the
// strip go on to the second page, and a tab the player moved stays put.
TEST_F(channel_window_test, tabs_keep_whole_labels_and_flow_onto_the_second_page) {
  const sample_extent e;
  const int tab_h = e.th + 4;
  say("abcdefghijklmnopq", "x");  // 17 characters: shown as twelve
  int twelve = 0;
  int h = 0;
  vexa_bitmap::GetTextExtent(fake_font(), "abcdefghijkl", twelve, h);
  const vexa_channel_button& long_tab = *entry("abcdefghijklmnopq").button;
  EXPECT_EQ(long_tab.width(), twelve + 8 + tab_h - 2);
  // The label starts 4 pixels in and, trimmed to twelve characters, ends at or before the box.
  EXPECT_LE(long_tab.x() + 4 + twelve, long_tab.box().x()) << "the label ends left of the box";

  const int all_w = channels.all_entry()->button->width();
  const int strip = all_w + 2 + long_tab.width() + 2 + 20;
  // The strip leaves exactly 20 pixels after the first two tabs. The extra tab_h + 1 is the
  // page-button column.
  channels.set_region(0, 0, strip + tab_h + 1, 200);
  say("pk", "x");  // wider than the 20 pixels left
  EXPECT_EQ(entry("pk").page, 1);
  EXPECT_EQ(shown_tabs(), (std::vector<std::string>{"(all)", "abcdefghijklmnopq"}));
  // Moving (all) to page 1 frees its room on page 0, and pk moves back there.
  channels.click_tab_box(*channels.all_entry());
  EXPECT_EQ(entry("pk").page, 0) << "room again on the first page";
  EXPECT_EQ(channels.all_entry()->page, 1) << "moved by the player";
  channels.set_region(0, 0, 2000, 200);
  EXPECT_EQ(channels.all_entry()->page, 1) << "a moved tab stays on its page whatever the room";
}

TEST_F(channel_window_test, hit_testing_finds_tabs_boxes_and_the_page_button) {
  say("gossip", "x");
  vexa_channel_entry& gossip = entry("gossip");
  const vexa_channel_button& tab = *gossip.button;
  const vexa_channel_paging_button& page = channels.page_button();
  struct {
    int x, y;
    vexa_channel_hit::kind_t kind;
    vexa_channel_entry* entry;
  } cases[] = {
      {tab.x() + 2, tab.y() + 2, vexa_channel_hit::tab, &gossip},
      {tab.box().x() + 1, tab.box().y() + 1, vexa_channel_hit::tab_box, &gossip},
      {tab.x() + tab.width() - 1, tab.y(), vexa_channel_hit::tab, &gossip},
      {tab.x() + tab.width(), tab.y() + 2, vexa_channel_hit::none, nullptr},  // the gap
      {1, 1, vexa_channel_hit::tab, channels.all_entry()},
      {0, 0, vexa_channel_hit::none, nullptr},
      {page.x(), page.y(), vexa_channel_hit::page_button, nullptr},
      {page.x() + page.width(), page.y(), vexa_channel_hit::none, nullptr},
  };
  for (const auto& c : cases) {
    const vexa_channel_hit hit = channels.hit_test(c.x, c.y);
    EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ(hit.entry, c.entry) << c.x << "," << c.y;
  }
  EXPECT_EQ(channels.tooltip_at(tab.x() + 2, tab.y() + 2), "Tabbed display for channel 'gossip'.");

  channels.clear_channels();
  // With no channels, the strip shows a placeholder tab that has its own tooltip.
  EXPECT_EQ(channels.hit_test(2, 2).kind, vexa_channel_hit::placeholder_tab);
  EXPECT_EQ(channels.tooltip_at(2, 2),
            "There are no channels to display yet. When there are,\nuse the buttons here to switch between channels.");
}

TEST_F(channel_window_test, clicks_reach_tabs_boxes_and_the_page_button) {
  say("gossip", "x");
  vexa_channel_button& tab = *entry("gossip").button;
  // Motion only sets hover. A left press on the tab selects it, and a press on its box moves it to
  // page 1.
  channels.mouse(mouse_at(vexa_mouse_event::motion, tab.x() + 2, tab.y() + 2));
  EXPECT_TRUE(tab.hover());
  EXPECT_EQ(channels.current(), channels.all_entry()) << "moving selects nothing";
  channels.mouse(mouse_at(vexa_mouse_event::left_down, tab.x() + 2, tab.y() + 2));
  EXPECT_EQ(channels.current(), &entry("gossip"));
  channels.mouse(mouse_at(vexa_mouse_event::left_down, tab.box().x() + 1, tab.box().y() + 1));
  EXPECT_EQ(entry("gossip").page, 1);
  const vexa_channel_paging_button& page = channels.page_button();
  // The page button turns the page but leaves the selection where it was.
  channels.mouse(mouse_at(vexa_mouse_event::left_down, page.x() + 1, page.y() + 1));
  EXPECT_EQ(channels.page(), 1);
  EXPECT_EQ(channels.current(), &entry("gossip"));
  // Leaving the window clears hover on the page button as well.
  channels.pointer_left();
  EXPECT_FALSE(channels.page_button().hover());
}

TEST_F(channel_window_test, tab_pixels_show_the_looks) {
  say("gossip", "x");
  say("ooc", "x");
  channels.click_tab(entry("ooc"));  // (all) plain, gossip highlighted, ooc selected
  vexa_bitmap strip(host.strip.w, host.strip.h);
  channels.render(strip);
  const vexa_button_theme& t = current_button_theme();
  const vexa_channel_button& all = *channels.all_entry()->button;
  const vexa_channel_button& gossip = *entry("gossip").button;
  const vexa_channel_button& ooc = *entry("ooc").button;
  // Just inside the bevel, clear of the label: the face colour.
  const int low = all.height() - 3;
  EXPECT_TRUE(same(strip.pixel(all.x() + 3, all.y() + low), t[kInactiveBackground]));
  EXPECT_TRUE(same(strip.pixel(gossip.x() + 3, gossip.y() + low), t[kActiveBackground]));
  EXPECT_TRUE(same(strip.pixel(ooc.x() + 3, ooc.y() + low), t[kToggleOnBackground]));
  // Unread text: a bar over the label in the theme's brightest text colour.
  EXPECT_TRUE(same(strip.pixel(gossip.x() + 3, gossip.y() + 2), t[kActiveText]));
  EXPECT_TRUE(same(strip.pixel(gossip.box().x() - 3, gossip.y() + 4), t[kActiveText]));
  EXPECT_TRUE(same(strip.pixel(all.x() + 3, all.y() + 2), t[kInactiveBackground])) << "read: no bar";
  EXPECT_TRUE(same(strip.pixel(ooc.x() + 3, ooc.y() + 2), t[kToggleOnBackground])) << "shown: no bar";
  // The bevel: light on top when raised, dark when sunken.
  const vexa_pixel raised = strip.pixel(all.x() + 3, all.y());
  const vexa_pixel sunken = strip.pixel(ooc.x() + 3, ooc.y());
  EXPECT_GT(raised.red, t[kInactiveBackground].red);
  EXPECT_LT(sunken.red, t[kToggleOnBackground].red);
  // Inside the box of the highlighted, unselected tab is the active face colour.
  EXPECT_TRUE(same(strip.pixel(gossip.box().x() + 2, gossip.box().y() + 2), t[kActiveBackground]));
  EXPECT_TRUE(same(strip.pixel(0, 0), vexa_color{0, 0, 0}));
  EXPECT_TRUE(same(strip.pixel(gossip.x() + gossip.width(), gossip.y() + 3), vexa_color{0, 0, 0})) << "the gap";

  // After all three tabs move to page 1, page 0 has nothing, and the placeholder tab is drawn
  // there with the inactive face.
  channels.click_tab_box(*channels.all_entry());
  channels.click_tab_box(entry("gossip"));
  channels.click_tab_box(entry("ooc"));
  channels.render(strip);
  const vexa_channel_button& placeholder = channels.placeholder_tab();
  EXPECT_TRUE(same(strip.pixel(placeholder.x() + 3, placeholder.y() + low), t[kInactiveBackground]));
}

TEST_F(channel_window_test, the_shown_display_opens_its_border_under_its_tab) {
  say("gossip", "x");
  channels.click_tab(entry("gossip"));
  const vexa_channel_button& tab = *entry("gossip").button;
  vexa_channel_display& display = *entry("gossip").display;
  vexa_bitmap pixels(600, 200);
  display.render(pixels);
  const vexa_color black{0, 0, 0};
  const vexa_border_style& border = default_border_style();
  // The region starts at x 0, so display columns line up with tab columns. The gap runs from 2
  // pixels in from the tab's left edge to 3 pixels in from its right edge, across both border
  // rows.
  const int left = tab.x() + 2;
  const int right = tab.x() + tab.width() - 1 - 3;
  EXPECT_TRUE(same(pixels.pixel(left - 1, 0), border.outer_color));
  EXPECT_TRUE(same(pixels.pixel(left, 0), black));
  EXPECT_TRUE(same(pixels.pixel(left, 1), black)) << "the inner band too";
  EXPECT_TRUE(same(pixels.pixel(right, 0), black));
  EXPECT_TRUE(same(pixels.pixel(right + 1, 0), border.outer_color));
  EXPECT_TRUE(same(pixels.pixel(left, 2), display.current_background()));
  EXPECT_TRUE(same(pixels.pixel(left, 199), border.outer_color)) << "the bottom stays";
}

}  // namespace
