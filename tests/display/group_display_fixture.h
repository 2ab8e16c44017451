// A group display with the fake font, the view it reports to, and a bitmap
// of the pane's width and wanted height.
#pragma once

#include "automap/vexa_bitmap.h"
#include "display/vexa_group_display.h"
#include "tests/support/fake_glyph_source.h"

class recording_group_display_view : public vexa_group_display_view {
 public:
  int repaints = 0;
  int height_changes = 0;
  void request_repaint() override { ++repaints; }
  void preferred_height_changed() override { ++height_changes; }
};

// The fake font's "Abcdefg" is as high as its 'g': 11 pixels, so full rows
// are 16 and compact rows 9 high.
constexpr int kFakeTallRow = 16;
constexpr int kFakeShortRow = 9;

struct group_display_under_test {
  recording_group_display_view view;
  vexa_group_display display{view};

  group_display_under_test() { display.set_font(fake_font()); }

  vexa_bitmap bitmap_after_update(const char* text, int width = 160) {
    display.update(text);
    return vexa_bitmap(width, display.preferred_height());
  }
};
