// Where a popup window goes and how big it is: the saved record of each
// popup name, and the limits that keep a window usable on the display
// whatever the server or an edited settings file asks for.
#pragma once

#include "config/character_config.h"

// The saved records, kept with the character settings.
class vexa_popup_geometry_store {
 public:
  virtual ~vexa_popup_geometry_store() = default;
  // A copy of the record for name; a fresh one (48, 48, zeros) for a new name.
  virtual popup_geometry lookup_popup(const char* name) = 0;
  virtual void store_popup(const popup_geometry& record) = 0;
};

struct vexa_popup_size {
  int width;
  int height;
};

constexpr int kPopupDefaultColumns = 80;
constexpr int kPopupDefaultRows = 24;
constexpr int kPopupMaxColumns = 500;
constexpr int kPopupMaxRows = 200;
constexpr int kPopupMinClientHeight = 24;
constexpr int kPopupHomeX = 48;
constexpr int kPopupHomeY = 48;

// Less than 1 gives the default (80 columns, 24 rows); more than the
// maximum gives the maximum.
int clamp_popup_columns(int columns);
int clamp_popup_rows(int rows);

// The client size of a popup's window: the saved pixel size when the
// record has one, else columns x the widest glyph by rows and a half of
// lines; at least 1 x 24 and at most the display.
vexa_popup_size popup_client_size(const popup_geometry& record, int glyph_width, int line_height,
                                  vexa_popup_size display);

// The position of a window of this width just shown at (x, y): a
// coordinate too near an edge of the display to grab the title bar is
// reset to 48, with a warning in the log.
void keep_popup_on_display(int* x, int* y, int width, vexa_popup_size display);
