/*
 * Shared pieces of the map layers: the room base colour taken from the terrain table, and the full
 * redraw that clears the bitmap and stacks the five layers in a fixed order. It also maps a
 * boundary or diagonal value to its mark colour.
 */
#include "automap/vexa_automap_layers.h"

#include "automap/vexa_automap_terrain.h"

vexa_color automap_base_color(const vexa_automap_grid& grid, int r, int c) {
  if (!grid.present(r, c)) return kAutomapBlack;
  return terrain_colors(grid.room[r][c].terrain).base;
}

void draw_automap_layers(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  // Each layer paints over the ones before it, so boundaries, drawn last, cover the rest.
  map.Clear(kAutomapBlack);
  draw_terrain_layer(map, grid, s);
  draw_passage_layer(map, grid, s);
  draw_road_layer(map, grid, s);
  draw_symbol_layer(map, grid, s);
  draw_boundary_layer(map, grid, s);
}

const vexa_color* automap_mark_color(int value) {
  if (value == kAutomapGreen) return &kAutomapMarkGreen;
  if (value == kAutomapRed) return &kAutomapMarkRed;
  return nullptr;
}
