// Where popup windows go and how big they are: sizes from the server and
// the settings kept within limits, saved positions, and windows brought
// back onto the display when opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/display/popup_fakes.h"

namespace {

// Checks the popup size and placement rules at two levels. First the free functions
// clamp_popup_columns, clamp_popup_rows and popup_client_size are tested on their own with tables
// of input and expected output, each failure message naming its input. Then the same rules are
// tested through a vexa_popup_manager in popups_under_test, whose fake frames report a 1280 x 1000
// display. Those tests read back both the fake frame's position and size and the records in
// fake_geometry_store, where saving and creating write.
TEST(PopupGeometry, ColumnsAndRowsOutsideTheirRangeAreClamped) {
  struct row {
    int given, columns, rows;
  };
  // Zero and negative values fall back to 80 columns and 24 rows, and 1 stays 1. Columns stop at
  // 500 and rows at 200, even for INT_MAX.
  for (const row& r : {row{0, 80, 24}, row{-5, 80, 24}, row{1, 1, 1}, row{120, 120, 120}, row{300, 300, 200},
                       row{501, 500, 200}, row{2147483647, 500, 200}}) {
    EXPECT_EQ(clamp_popup_columns(r.given), r.columns) << r.given;
    EXPECT_EQ(clamp_popup_rows(r.given), r.rows) << r.given;
  }
}

TEST(PopupGeometry, TheWindowIsSizedInCharacterCellsUnlessASizeWasSaved) {
  const vexa_popup_size display{1280, 1000};
  struct row {
    int columns, rows, saved_width, saved_height;
    vexa_popup_size expected;
  };
  // Cells of 7 x 12 pixels.
  for (const row& r : {row{0, 0, 0, 0, {80 * 7, 24 * 12 + 6}},         // 80 columns, 24 and a half lines
                       row{10, 2, 0, 0, {70, 2 * 12 + 6}},              // small, still taller than 24
                       row{1, 1, 0, 0, {7, 24}},                         // at least 24 pixels high
                       row{500, 200, 0, 0, {1280, 1000}},               // never past the display
                       row{10, 2, 333, 222, {333, 222}},                // the saved size wins
                       row{10, 2, 99999, 99999, {1280, 1000}},          // a settings file may hold anything
                       row{10, 2, 5, 3, {5, 24}}}) {
    // Worked examples with 7 x 12 cells. Zero columns and rows mean 80 x 24, giving 560 x 294: 24
    // lines plus half a line of 6. One by one gives 7 x 12, which is raised to the 24-pixel
    // minimum. A saved non-zero size replaces the cell size but is still capped at the display. A
    // saved 5 x 3 becomes 5 x 24, so only the height has a minimum.
    popup_geometry record;
    record.columns = r.columns;
    record.rows = r.rows;
    record.width = r.saved_width;
    record.height = r.saved_height;
    const vexa_popup_size size = popup_client_size(record, 7, 12, display);
    EXPECT_EQ(size.width, r.expected.width) << r.columns << "x" << r.rows << " saved " << r.saved_width;
    EXPECT_EQ(size.height, r.expected.height) << r.columns << "x" << r.rows << " saved " << r.saved_width;
  }
}

TEST(PopupGeometry, ANewPopupTakesItsSizeFromTheMessageAndItsPlaceFromTheSavedRecord) {
  popups_under_test t;
  t.geometry.put("map", 200, 150, 0, 0);
  // Zero columns and rows are stored as the clamped 80 and 24. The place comes from the record put
  // above.
  t.manager.create_window(popup_message("map", "Map", 0, 0));
  // The clamped 500 x 200 cells are still wider and taller than the display, so the client is
  // capped at 1280 x 1000.
  t.manager.create_window(popup_message("huge", "Huge", 100000, 100000));
  fake_popup_frame& map = t.window("map");
  int cell_width = 0, line_height = 0;
  map.display().cell_size(cell_width, line_height);
  EXPECT_EQ(map.client_width(), 80 * cell_width);
  EXPECT_EQ(map.client_height(), 24 * line_height + line_height / 2);
  EXPECT_EQ(map.x(), 200);
  EXPECT_EQ(map.y(), 150);
  EXPECT_EQ(t.geometry.records["map"].columns, 80);
  EXPECT_EQ(t.geometry.records["map"].rows, 24);
  EXPECT_EQ(t.geometry.records["huge"].columns, 500);
  EXPECT_EQ(t.geometry.records["huge"].rows, 200);
  EXPECT_EQ(t.window("huge").client_width(), fake_popup_frame::kDisplayWidth);
  EXPECT_EQ(t.window("huge").client_height(), fake_popup_frame::kDisplayHeight);
  // Without a saved record, the window goes to (48, 48).
  EXPECT_EQ(t.window("huge").x(), 48) << "no saved record: (48, 48)";
}

TEST(PopupGeometry, OpeningBringsAWindowSavedOffTheDisplayBackOnIt) {
  struct row {
    int x, y, expected_x, expected_y;
  };
  // The fake window is 40 columns wide plus its border; the display 1280 x 1000.
  for (const row& r : {row{100, 100, 100, 100}, row{5000, 100, 48, 100}, row{-5000, 100, 48, 100},
                       row{100, -1, 100, 48}, row{100, 980, 100, 48}, row{100, 979, 100, 979},
                       row{9000, 9000, 48, 48}}) {
    // A fresh manager for each row. An x or y that puts the window off the display is reset to 48
    // on that axis alone. The rows pin the bottom cutoff between y 979 and 980 for this window.
    popups_under_test t;
    t.geometry.put("who", r.x, r.y, 0, 0);
    t.manager.create_window(popup_message("who"));
    // Toggling number 1 opens the only bar popup; the position is checked when the popup opens.
    t.manager.toggle(1);
    EXPECT_EQ(t.window("who").x(), r.expected_x) << r.x << "," << r.y;
    EXPECT_EQ(t.window("who").y(), r.expected_y) << r.x << "," << r.y;
    // Saving writes the corrected place, not the one first stored.
    t.manager.save_positions();
    EXPECT_EQ(t.geometry.records["who"].x, r.expected_x);
  }
}

TEST(PopupGeometry, PositionsAreSavedAndResetPerPopup) {
  popups_under_test t;
  t.manager.create_window(popup_message("a", "A", 20, 5));
  // A menu-only popup never opened is still saved, at the default 48.
  t.manager.create_window(popup_message("m", "M", 30, 6, "", "menuonly"));
  t.window("a").move(300, 200);
  t.window("a").set_client_size(640, 480);
  t.manager.save_positions();
  const popup_geometry& saved = t.geometry.records["a"];
  EXPECT_EQ((std::vector<int>{saved.x, saved.y, saved.width, saved.height, saved.columns, saved.rows}),
            (std::vector<int>{300, 200, 640, 480, 20, 5}));
  EXPECT_EQ(t.geometry.records["m"].x, 48);

  // Resetting moves each window to (48, 48) and sizes it again from its columns. It also zeroes
  // the saved place and size while keeping columns and rows.
  t.manager.menu_choice(vexa_popup_menu::kResetPositionsId);
  int cell_width = 0, line_height = 0;
  t.window("a").display().cell_size(cell_width, line_height);
  EXPECT_EQ((std::vector<int>{t.window("a").x(), t.window("a").y(), t.window("a").client_width()}),
            (std::vector<int>{48, 48, 20 * cell_width}));
  const popup_geometry& reset = t.geometry.records["a"];
  EXPECT_EQ((std::vector<int>{reset.x, reset.y, reset.width, reset.height, reset.columns, reset.rows}),
            (std::vector<int>{0, 0, 0, 0, 20, 5}));

  // A saved size comes back with the next definition.
  t.manager.save_positions();
  t.manager.clear();
  // Between clear and the next definition, the store holds a saved size. That size overrides the
  // message's 20 x 5 cells.
  t.geometry.put("a", 10, 20, 500, 300);
  t.manager.create_window(popup_message("a", "A", 20, 5));
  EXPECT_EQ((std::vector<int>{t.window("a").x(), t.window("a").client_width(), t.window("a").client_height()}),
            (std::vector<int>{10, 500, 300}));
}

TEST(PopupGeometry, NoscrollHidesTheScrollBar) {
  popups_under_test t;
  t.manager.create_window(popup_message("a"));
  // Only the "noscroll" option hides the scroll bar; without it, the bar shows.
  t.manager.create_window(popup_message("b", "", 40, 10, "", "noscroll"));
  EXPECT_TRUE(t.window("a").view().scrollbar_shown);
  EXPECT_FALSE(t.window("b").view().scrollbar_shown);
}

}  // namespace
