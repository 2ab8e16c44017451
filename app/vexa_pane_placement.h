// What one layout pass decides for a pane, as plain values the window then
// applies to its toolkit windows.
#pragma once

struct vexa_size {
  int w = 0;
  int h = 0;
};

struct vexa_rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

inline bool operator==(const vexa_rect& a, const vexa_rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Some panes are shown or hidden by the layout; others only move and keep
// whatever visibility their own events gave them.
enum class vexa_pane_visibility { unchanged, shown, hidden };

struct vexa_pane_placement {
  vexa_pane_visibility visibility = vexa_pane_visibility::unchanged;
  bool placed = false;  // rect is the pane's new place, width and height at least 1
  vexa_rect rect;
  bool refresh = false;
};

// What the panes report about themselves; the layout sizes around them.
struct vexa_pane_reports {
  vexa_size automap;           // the automap display's current size
  int automap_cell_size = 0;
  int group_preferred_height = 0;
  int group_has_members = 0;
  int fkey_preferred_width = 0;  // the function-key row's wish; 0 for square keys
};

// Places the pane; a width or height below 1 becomes 1, since a toolkit
// window cannot be smaller.
void vexa_place(vexa_pane_placement& pane, int x, int y, int w, int h);

inline vexa_pane_visibility vexa_shown_if(int on) {
  return on ? vexa_pane_visibility::shown : vexa_pane_visibility::hidden;
}
