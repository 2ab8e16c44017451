// The black symbols on rooms (a star, the up and down chevrons) and the
// boundaries between rooms: a green or red line, or a triple white wall.
#include <cmath>

#include "automap/vexa_automap_layers.h"

namespace {

void draw_star(vexa_bitmap& m, int x, int y, int s) {
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  const double radius = s - 2;
  auto point = [&](int degrees) {
    const double a = degrees * kDegree;
    return vexa_point{x - static_cast<int>(std::sin(a) * radius), y - static_cast<int>(std::cos(a) * radius)};
  };
  vexa_point from = point(0);
  for (int degrees = 135; degrees <= 1080; degrees += 135) {
    const vexa_point to = point(degrees);
    m.DrawLine(from.x, from.y, to.x, to.y, kAutomapBlack);
    from = to;
  }
}

// Apex at (x, apex), the second apex one pixel towards the room's centre
// (direction +1 down, -1 up).
void draw_chevron(vexa_bitmap& m, int x, int apex, int direction, int s) {
  const int third = s / 3;
  const int g = third + 1;
  m.DrawLine(x, apex, x - g + 1, apex + direction * third, kAutomapBlack);
  m.DrawLine(x, apex, x + g - 1, apex + direction * third, kAutomapBlack);
  m.DrawLine(x, apex + direction, x - g + 1, apex + direction * g, kAutomapBlack);
  m.DrawLine(x, apex + direction, x + g - 1, apex + direction * g, kAutomapBlack);
}

}  // namespace

void draw_symbol_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  const int h = s / 2;
  for (int r = 1; r < vexa_automap_grid::kSide; r += 2) {
    for (int c = 1; c < vexa_automap_grid::kSide; c += 2) {
      if (!grid.present(r, c)) continue;
      const int flags = grid.room[r][c].flags;
      const int x = c * s + h + 1;
      const int y = r * s + h + 1;
      if (flags & kAutomapStar) {
        draw_star(map, x, y, s);
        continue;
      }
      if (flags & kAutomapUp) draw_chevron(map, x, y - s + 2, 1, s);
      if (flags & kAutomapDown) draw_chevron(map, x, y + s - 2, -1, s);
    }
  }
}

void draw_boundary_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  const int h = s / 2;
  for (int r = 0; r < vexa_automap_grid::kSide; ++r) {
    for (int c = 1 - r % 2; c < vexa_automap_grid::kSide; c += 2) {
      const int value = grid.value[r][c];
      const bool horizontal = r % 2 == 0;
      // Along the boundary from a to b, at across (the wall's middle line).
      const int a = (horizontal ? c : r) * s;
      const int across = (horizontal ? r : c) * s + h + 1;
      auto line = [&](int from, int to, int at, const vexa_color& color) {
        if (horizontal) {
          map.DrawLine(from, at, to, at, color);
        } else {
          map.DrawLine(at, from, at, to, color);
        }
      };
      if (const vexa_color* color = automap_mark_color(value)) {
        line(a + 1, a + s, across, *color);
      } else if (value == kAutomapWall) {
        line(a + 1, a + s, across - 1, kAutomapWhite);
        line(a, a + s + 1, across, kAutomapWhite);
        line(a + 1, a + s, across + 1, kAutomapWhite);
      }
    }
  }
}
