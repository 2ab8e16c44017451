// Terrain: a square of each room's colour twice the cell wide, so that
// neighbours meet; colour gradients across the boundaries and corner patches
// blend them; a speckle of highlight and shade pixels gives the texture.
#include "automap/vexa_automap_layers.h"
#include "automap/vexa_automap_rand.h"
#include "automap/vexa_automap_terrain.h"

namespace {

void draw_squares(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  const int h = s / 2;
  for (int r = 1; r < vexa_automap_grid::kSide; r += 2) {
    for (int c = 1; c < vexa_automap_grid::kSide; c += 2) {
      if (!grid.present(r, c)) continue;
      // The square starts half a cell before the room's cell and is 2s wide. At s = 9 and c = 1 it
      // covers x from 6 to 23, overlapping its neighbours.
      const int x = c * s - h + 1;
      const int y = r * s - h + 1;
      map.DrawFilledRectangle(x, y, x + 2 * s - 1, y + 2 * s - 1, automap_base_color(grid, r, c));
    }
  }
}

void draw_gradients(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  const int h = s / 2;
  // Each strip is 3 pixels thick and lies on the boundary row between rooms r-1 and r+1. It is
  // skipped only when both rooms are absent. At s = 9 and r = 2, y runs from 22 to 24.
  for (int r = 2; r <= 20; r += 2) {
    for (int c = 1; c < vexa_automap_grid::kSide; c += 2) {
      if (!grid.present(r - 1, c) && !grid.present(r + 1, c)) continue;
      map.DrawYGradientRectangle(c * s - s + h + 3, r * s + h, c * s + s + h - 1, r * s + h + 2,
                                 automap_base_color(grid, r - 1, c), automap_base_color(grid, r + 1, c));
    }
  }
  for (int r = 1; r < vexa_automap_grid::kSide; r += 2) {
    for (int c = 2; c <= 20; c += 2) {
      if (!grid.present(r, c - 1) && !grid.present(r, c + 1)) continue;
      // These are the vertical counterparts: strips across the boundary column between rooms c-1
      // and c+1.
      map.DrawXGradientRectangle(c * s + h, r * s - s + h + 3, c * s + h + 2, r * s + s + h - 1,
                                 automap_base_color(grid, r, c - 1), automap_base_color(grid, r, c + 1));
    }
  }
}

// Bilinear in quarter steps: pixel i of the patch lies (i + 1) / 4 of the
// way from the left rooms to the right ones, and likewise down.
int blend(int ul, int ur, int ll, int lr, int fx, int fy) {
  // The weights always sum to 16. fx and fy run from 1 to 3, never 0 or 4, so no patch pixel
  // equals a corner colour exactly; at fx = fy = 2 each corner weighs 4/16.
  return (ul * (4 - fx) * (4 - fy) + ur * fx * (4 - fy) + ll * (4 - fx) * fy + lr * fx * fy) / 16;
}

void draw_corner_patches(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  const int h = s / 2;
  for (int r = 2; r <= 20; r += 2) {
    for (int c = 2; c <= 20; c += 2) {
      if (!grid.present(r - 1, c - 1) && !grid.present(r - 1, c + 1) && !grid.present(r + 1, c - 1) &&
          !grid.present(r + 1, c + 1)) {
        continue;
      }
      const vexa_color ul = automap_base_color(grid, r - 1, c - 1);
      const vexa_color ur = automap_base_color(grid, r - 1, c + 1);
      const vexa_color ll = automap_base_color(grid, r + 1, c - 1);
      const vexa_color lr = automap_base_color(grid, r + 1, c + 1);
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          const vexa_color color{blend(ul.red, ur.red, ll.red, lr.red, i + 1, j + 1),
                                 blend(ul.green, ur.green, ll.green, lr.green, i + 1, j + 1),
                                 blend(ul.blue, ur.blue, ll.blue, lr.blue, i + 1, j + 1)};
          // The 3 by 3 patch sits where a horizontal and a vertical gradient strip cross. It
          // overwrites their meeting pixels, so it has to be drawn after draw_gradients.
          map.DrawPixel(c * s + h + i, r * s + h + j, color);
        }
      }
    }
  }
}

void draw_textures(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  const int h = s / 2;
  const int span = 2 * s - 3;
  // At s = 9, span is 15 and n is 225/32 = 7, giving 14 speckles per room; at s = 5, n is 1.
  const int n = span * span / 32;
  for (int r = 1; r < vexa_automap_grid::kSide; r += 2) {
    for (int c = 1; c < vexa_automap_grid::kSide; c += 2) {
      if (!grid.present(r, c)) continue;
      const vexa_automap_room& room = grid.room[r][c];
      const vexa_automap_terrain_colors colors = terrain_colors(room.terrain);
      // Seeding from the room's own value makes its texture identical on every redraw.
      vexa_automap_rand rand(static_cast<uint32_t>(room.seed));
      for (int k = 0; k < 2 * n; ++k) {
        // next() * span / 32768 maps 0 to 32767 onto 0 to span-1. Adding 2 keeps the speckles one
        // pixel inside the square's edge.
        const int x = c * s - h + 2 + rand.next() * span / 32768;
        const int y = r * s - h + 2 + rand.next() * span / 32768;
        // The first n speckles are highlight and the rest are shade.
        map.DrawPixel(x, y, k < n ? colors.highlight : colors.shade);
      }
    }
  }
}

}  // namespace

// Later layers overwrite earlier ones, so this order decides which pixels survive.
void draw_terrain_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  draw_squares(map, grid, s);
  draw_gradients(map, grid, s);
  draw_corner_patches(map, grid, s);
  draw_textures(map, grid, s);
}
