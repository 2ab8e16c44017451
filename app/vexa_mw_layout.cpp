/*
 * Computes every pane's rectangle and visibility for the main window from the client size, the
 * settings and the pane reports, returning them without touching any window. The right-hand button
 * column is placed first, then the optional left column of layouts 1 and 2, and the main column
 * fills the space between. Inside it the rows stack upward from the bottom: button row, status
 * bar, input line, gauges. A logged-in channel window takes a share from the top, and the main
 * display gets what remains.
 */
#include "app/vexa_mw_layout.h"

#include <algorithm>
#include <cstdint>

#include "net/vexa_login_state.h"

namespace {

constexpr int kEdge = 2;              // gap between the window border and a pane
constexpr int kPadWidth = 97;         // the direction pad, and so the column
constexpr int kPadHeight = 130;
constexpr int kColumnGap = 4;
constexpr int kBelowPad = kEdge + kPadHeight + kEdge;  // 134: where hints start under the pad
constexpr int kLeftColumnWidth = 160;
constexpr int kLeftColumnRoom = kLeftColumnWidth + kColumnGap;  // 164
constexpr int kBelowAutomap = 10;     // gap under a docked automap
constexpr int kFkeyRowWidth = 8 * kButtonRowHeight - 10;  // eight square keys: 358
constexpr int kStatusBarHeight = 21;
constexpr int kGaugeHeightTwoRows = 42;
constexpr int kGaugeHeightOneRow = 21;

vexa_size effective_client(const vexa_mw_layout_input& input) {
  // A zero width or height falls back to the last client size, so the panes keep their places
  // instead of collapsing.
  if (input.client.w == 0 || input.client.h == 0) return input.last_client;
  return input.client;
}

bool automap_docked_and_shown(const vexa_mw_layout_settings& s) { return s.automap_docked && s.automap_display; }

bool left_column_layout(const vexa_mw_layout_settings& s) {
  return s.current_layout == 1 || s.current_layout == 2;
}

// Returns the x where the button column begins, or the window width without one.
int place_button_column(const vexa_mw_layout_input& input, vexa_size client, vexa_mw_layout& out) {
  const vexa_mw_layout_settings& s = input.settings;
  out.direction_buttons.visibility = vexa_shown_if(s.direction_button_enable);
  out.hint_buttons.visibility = vexa_shown_if(s.hint_button_enable);
  if (!s.direction_button_enable && !s.hint_button_enable) return client.w;
  // E.g. client width 800: right is 699, the pad sits at x 701 as 97 by 130, and the hint buttons
  // run from y 134 to the bottom.
  const int right = client.w - kPadWidth - kColumnGap;
  int y = kEdge;
  if (s.direction_button_enable) {
    vexa_place(out.direction_buttons, right + kEdge, kEdge, kPadWidth, kPadHeight);
    y = kBelowPad;
  }
  if (s.hint_button_enable) vexa_place(out.hint_buttons, right + kEdge, y, kPadWidth, client.h - y);
  return right;
}

void place_left_top(const vexa_mw_layout_input& input, vexa_mw_layout& out) {
  const vexa_size map = input.panes.automap;
  int column = kLeftColumnWidth;
  int y = kEdge;
  if (automap_docked_and_shown(input.settings)) {
    vexa_place(out.automap, kEdge, kEdge, map.w, map.h);
    column = map.w;
    // The group display then takes the automap's width and starts 10 below it; e.g. a map 200 high
    // puts it at y 212.
    y = map.h + kEdge + kBelowAutomap;
  }
  // The automap is placed even when the group display is off.
  if (input.settings.group_status_display == 0) return;
  vexa_place(out.group_display, kEdge, y, column, input.panes.group_preferred_height);
  out.group_display.refresh = true;
}

// The group display stands on the automap, or on the window bottom above the
// button row.
void place_left_bottom(const vexa_mw_layout_input& input, vexa_size client, vexa_mw_layout& out) {
  const vexa_mw_layout_settings& s = input.settings;
  const vexa_size map = input.panes.automap;
  int column = kLeftColumnWidth;
  int group_bottom;
  if (automap_docked_and_shown(s)) {
    vexa_place(out.automap, kEdge, client.h - map.h - kEdge, map.w, map.h);
    column = map.w;
    group_bottom = client.h - map.h - kEdge - kBelowAutomap;
  } else if (s.fkey_button_display || s.popup_display) {
    // Without a docked automap, the group display rests on the button row when either kind of
    // button shows, else on the bottom edge.
    group_bottom = client.h - kButtonRowHeight - kEdge;
  } else {
    group_bottom = client.h - kEdge;
  }
  if (s.group_status_display == 0) return;
  const int height = input.panes.group_preferred_height;
  // The group display grows upward from group_bottom by its preferred height.
  vexa_place(out.group_display, kEdge, group_bottom - height, column, height);
  out.group_display.refresh = true;
}

int main_column_left(const vexa_mw_layout_input& input) {
  const vexa_mw_layout_settings& s = input.settings;
  if (!left_column_layout(s)) return 0;
  // E.g. a docked automap 200 wide gives 204; without it, a group display gives 164, and nothing
  // on the left gives 0.
  if (automap_docked_and_shown(s)) return input.panes.automap.w + kColumnGap;
  return s.group_status_display != 0 ? kLeftColumnRoom : 0;
}

// The function keys get the width their descriptions want, but leave a
// quarter of the row to the popup buttons, and never less than square keys.
int fkey_row_width(const vexa_mw_layout_input& input, vexa_size client, int left) {
  // E.g. client width 800 and left 0: a preferred width of 700 is cut to 600, leaving 200 for the
  // popups, while a preferred 200 is raised to 358.
  const int wished = std::min(input.panes.fkey_preferred_width, (client.w - left) * 3 / 4);
  return std::max(kFkeyRowWidth, wished);
}

// Returns the y of the button row, or the window height without one.
int place_button_row(const vexa_mw_layout_input& input, vexa_size client, int left, vexa_mw_layout& out) {
  const vexa_mw_layout_settings& s = input.settings;
  // Either kind of button reserves the full row height, even when only one of them shows.
  const int bottom = s.fkey_button_display || s.popup_display ? client.h - kButtonRowHeight : client.h;
  out.fkey_buttons.visibility = vexa_shown_if(s.fkey_button_display);
  int x = left;
  if (s.fkey_button_display) {
    const int width = fkey_row_width(input, client, left);
    vexa_place(out.fkey_buttons, left, bottom, width, kButtonRowHeight);
    x += width;
  }
  out.popup_buttons.visibility = vexa_shown_if(s.popup_display);
  if (s.popup_display) vexa_place(out.popup_buttons, x, bottom, client.w - x, kButtonRowHeight);
  return bottom;
}

int status_display_height(const vexa_mw_layout_settings& s) {
  // Two rows only when both hp gauges are on; experience alone, or with a single bar, fits in one
  // row.
  if (s.enemy_hpbar_enable && s.hpbar_enable) return kGaugeHeightTwoRows;
  if (s.enemy_hpbar_enable || s.hpbar_enable || s.exp_display) return kGaugeHeightOneRow;
  return 0;
}

// The channel window takes its percentage of the room above the input rows;
// the product is wide so that a very tall window cannot overflow it.
int channel_window_height(int bottom, int percent) {
  const std::int64_t product = static_cast<std::int64_t>(bottom) * percent;
  // Any product below 100, including a percent of 0, still gives the channel window a height of 1.
  if (product < 100) return 1;
  return static_cast<int>(product / 100);
}

}  // namespace

vexa_mw_layout vexa_mw_compute_layout(const vexa_mw_layout_input& input) {
  const vexa_mw_layout_settings& s = input.settings;
  const vexa_size client = effective_client(input);
  vexa_mw_layout out;

  if (!s.automap_docked) {
    const vexa_size map = input.panes.automap;
    vexa_place(out.automap_frame, 0, 0, map.w, map.h);
    vexa_place(out.automap, 0, 0, map.w, map.h);
  }
  int right = place_button_column(input, client, out);
  if (s.current_layout == 1) place_left_top(input, out);
  if (s.current_layout == 2) place_left_bottom(input, client, out);

  const int left = main_column_left(input);
  // Keeps the main column at least 1 wide when the button column would overlap the left column.
  right = std::max(right, left + 1);
  const int width = right - left;

  int bottom = place_button_row(input, client, left, out);
  if (s.status_bar) {
    bottom -= kStatusBarHeight;
    vexa_place(out.status_bar, left, bottom, width, kStatusBarHeight);
    out.status_bar.refresh = true;
  }
  // The input line always takes its height, whatever other rows show.
  bottom -= s.input_height;
  vexa_place(out.input_window, left, bottom, width, s.input_height);

  const int gauges = status_display_height(s);
  if (gauges > 0) {
    bottom -= gauges;
    vexa_place(out.status_display, left, bottom, width, gauges);
    out.status_display.refresh = true;
  }

  int channel = 0;
  out.channel_window.visibility = vexa_pane_visibility::hidden;
  if (input.login_state == kLoggedIn && s.channel_window_enable) {
    // E.g. 431 left above the gauges at 25 percent gives 107, and the main display then runs from
    // y 107 with a height of 324.
    channel = channel_window_height(bottom, s.channel_window_height);
    vexa_place(out.channel_window, left, 0, width, channel);
    out.channel_window.visibility = vexa_pane_visibility::shown;
  }

  vexa_place(out.main_display, left, channel, width, bottom - channel);
  out.main_display.refresh = true;
  return out;
}
