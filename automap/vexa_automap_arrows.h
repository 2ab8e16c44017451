// The ten direction arrows the map shows under the pointer, where the
// pointer is among them, and the command each sends. Pure functions of the
// pane's size P and the cell size s.
#pragma once

#include "automap/vexa_bitmap.h"

enum class vexa_automap_sector { none, north, northeast, east, southeast, south, southwest, west, northwest, up, down };

struct vexa_automap_arrow {
  vexa_automap_sector sector;
  int x, y;  // centre
  int size;
  int angle;  // degrees clockwise from pointing up
  const char* label;
};

constexpr int kAutomapArrows = 10;

// The command word of a sector ("north" ... "down"); null for none.
const char* automap_sector_command(vexa_automap_sector sector);
// The sector's bit in the exits mask (north 0x1 ... down 0x200); 0 for none.
int automap_sector_exit_bit(vexa_automap_sector sector);
// The sector under the pointer at (x, y) of a P x P pane: a corner for up and
// down, else the compass point of the pointer's angle once it is more than
// s + 1 pixels from the centre.
vexa_automap_sector automap_sector_at(int x, int y, int P, int s);

void automap_arrow_layout(int P, vexa_automap_arrow (&arrows)[kAutomapArrows]);
// The seven corners of an arrow, relative to its centre.
void automap_arrow_points(const vexa_automap_arrow& arrow, vexa_point (&points)[7]);
// A black halo around the outline, then the arrow itself.
void draw_automap_arrow(vexa_bitmap& bitmap, const vexa_automap_arrow& arrow, const vexa_color& outline,
                        const vexa_color& fill);
