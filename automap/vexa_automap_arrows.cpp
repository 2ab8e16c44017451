/*
 * Geometry of the direction arrows. It covers the sector table, each sector's command word and
 * exit bit, and the hit test that turns a pointer position in the P x P pane into a sector. It
 * also lays out the ten arrows and computes each one's seven-point outline, which is drawn over a
 * one-pixel black halo. Layout and hit test both scale with P, so they change together when the
 * cell size changes the pane.
 */
#include "automap/vexa_automap_arrows.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// By angle, east at 0 degrees and clockwise in 45-degree steps.
constexpr vexa_automap_sector kCompass[] = {
    vexa_automap_sector::east,      vexa_automap_sector::southeast, vexa_automap_sector::south,
    vexa_automap_sector::southwest, vexa_automap_sector::west,      vexa_automap_sector::northwest,
    vexa_automap_sector::north,     vexa_automap_sector::northeast,
};

}  // namespace

const char* automap_sector_command(vexa_automap_sector sector) {
  // In the order of the sectors.
  static const char* const kCommands[] = {nullptr,     "north", "northeast", "east", "southeast", "south",
                                          "southwest", "west",  "northwest", "up",   "down"};
  // The table follows the enum's order, so none (0) gives null and down (10) gives "down".
  return kCommands[static_cast<int>(sector)];
}

int automap_sector_exit_bit(vexa_automap_sector sector) {
  // The mask's order: north, northeast, east, ... northwest, up, down.
  return sector == vexa_automap_sector::none ? 0 : 1 << (static_cast<int>(sector) - 1);
}

vexa_automap_sector automap_sector_at(int x, int y, int P, int s) {
  // Up and down take the right-hand 16% of the pane at its top and bottom edges. With P = 250, x
  // must be at least 210; y of 210 or more gives down, and 40 or less gives up.
  const bool right = x * 100 >= P * 84;
  if (right && y * 100 >= P * 84) return vexa_automap_sector::down;
  if (right && y * 100 <= P * 16) return vexa_automap_sector::up;
  const int dx = x - P / 2;
  const int dy = y - P / 2;
  // A square dead zone around the centre, just over the marker's size, maps to no sector.
  if (std::abs(dx) <= s + 1 && std::abs(dy) <= s + 1) return vexa_automap_sector::none;
  int angle;
  if (dx == 0) {
    angle = dy > 0 ? 90 : 270;
  } else {
    // a is the angle from the horizontal, 0 to 90, rounded to whole degrees. Screen y grows
    // downward, so the resulting angles run clockwise from east.
    const int a = static_cast<int>(std::lround(std::atan(std::fabs(static_cast<double>(dy) / dx)) / kDegree));
    if (dx > 0) {
      angle = dy >= 0 ? a : 360 - a;
    } else {
      angle = dy >= 0 ? 180 - a : 180 + a;
    }
  }
  // Adding 22 centres each 45-degree sector on its compass point. Example: 100 degrees gives 122 /
  // 45 = 2, south; 338 gives 360 / 45 % 8 = 0, east. The % 360 folds an angle of exactly 360 back
  // to 0.
  return kCompass[(angle % 360 + 22) / 45 % 8];
}

void automap_arrow_layout(int P, vexa_automap_arrow (&arrows)[kAutomapArrows]) {
  // Diagonal arrows sit at a * 0.71, about a over the square root of two, on the same circle as
  // the compass arrows. With P = 250: a = 102, d = 72, c = 125, big = 20, small = 25, corner =
  // 230, and up is at y = 20.
  const int a = P * 41 / 100;
  const int d = a * 71 / 100;
  const int c = P / 2;
  const int big = P * 20 / 250;
  const int small = P / 10;
  const int corner = P * 92 / 100;
  using S = vexa_automap_sector;
  const vexa_automap_arrow layout[kAutomapArrows] = {
      {S::north, c, c - a, big, 0, "N"},
      {S::east, c + a, c, big, 90, "E"},
      {S::south, c, c + a, big, 180, "S"},
      {S::west, c - a, c, big, 270, "W"},
      {S::up, corner, P * 8 / 100, big, 0, "U"},
      {S::down, corner, corner, big, 180, "D"},
      {S::northwest, c - d, c - d, small, -45, "NW"},
      {S::northeast, c + d, c - d, small, 45, "NE"},
      {S::southwest, c - d, c + d, small, -135, "SW"},
      {S::southeast, c + d, c + d, small, 135, "SE"},
  };
  for (int i = 0; i < kAutomapArrows; ++i) arrows[i] = layout[i];
}

void automap_arrow_points(const vexa_automap_arrow& arrow, vexa_point (&points)[7]) {
  // cs and sn are u = size / 4 times the cosine and sine, rounded to nearest. At angle 0 the
  // points are (0, -4u), (4u, 0), (2u, 0), (2u, 3u), (-2u, 3u), (-2u, 0), (-4u, 0): an upward
  // arrow whose tip is the first point.
  const int u = arrow.size / 4;
  const int cs = static_cast<int>(std::floor(u * std::cos(arrow.angle * kDegree) + 0.5));
  const int sn = static_cast<int>(std::floor(u * std::sin(arrow.angle * kDegree) + 0.5));
  const vexa_point p[7] = {
      {4 * sn, -4 * cs},
      {4 * cs, 4 * sn},
      {2 * cs, 2 * sn},
      {2 * cs - 3 * sn, 2 * sn + 3 * cs},
      {-3 * sn - 2 * cs, 3 * cs - 2 * sn},
      {-2 * cs, -2 * sn},
      {-4 * cs, -4 * sn},
  };
  for (int i = 0; i < 7; ++i) points[i] = p[i];
}

void draw_automap_arrow(vexa_bitmap& bitmap, const vexa_automap_arrow& arrow, const vexa_color& outline,
                        const vexa_color& fill) {
  vexa_point p[7];
  automap_arrow_points(arrow, p);
  constexpr vexa_color kBlack{0, 0, 0};
  // The outline is drawn at the eight neighbouring offsets, skipping the centre; the % 7 closes
  // the shape from the last point back to the first.
  for (int ox = -1; ox <= 1; ++ox) {
    for (int oy = -1; oy <= 1; ++oy) {
      if (ox == 0 && oy == 0) continue;
      for (int i = 0; i < 7; ++i) {
        const vexa_point& a = p[i];
        const vexa_point& b = p[(i + 1) % 7];
        bitmap.DrawLine(arrow.x + a.x + ox, arrow.y + a.y + oy, arrow.x + b.x + ox, arrow.y + b.y + oy, kBlack);
      }
    }
  }
  // The polygon goes on last, so it covers the inner side of the halo and only the outer pixel
  // shows black.
  bitmap.DrawPolygon(7, p, arrow.x, arrow.y, outline, fill);
}
