// The map bitmap's drawing, layer by layer, from one block's grid at cell
// size s: terrain, diagonal passages and wall joints, roads and paths,
// symbols, boundaries. Position (r, c) is the square from (c s, r s) of side
// s; a room's centre pixel is (c s + h + 1, r s + h + 1) with h = s / 2.
#pragma once

#include "automap/vexa_automap_grid.h"
#include "automap/vexa_bitmap.h"

// Clears the bitmap to black and draws every layer.
void draw_automap_layers(vexa_bitmap& map, const vexa_automap_grid& grid, int s);

void draw_terrain_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s);
void draw_passage_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s);
void draw_road_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s);
void draw_symbol_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s);
void draw_boundary_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s);

// A room's base colour; black when there is no room.
vexa_color automap_base_color(const vexa_automap_grid& grid, int r, int c);

constexpr vexa_color kAutomapWhite{255, 255, 255};
constexpr vexa_color kAutomapBlack{0, 0, 0};
constexpr vexa_color kAutomapMarkGreen{0, 128, 0};
constexpr vexa_color kAutomapMarkRed{192, 0, 0};

// The colour of a boundary or diagonal value that marks rather than walls:
// green for 2, red for 3, else none.
const vexa_color* automap_mark_color(int value);
