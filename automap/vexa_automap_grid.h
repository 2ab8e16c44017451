// One map block as the server describes it: 11 x 11 rooms centred on the
// player, with the boundaries between them and the diagonal values of the
// points where four rooms meet. Position (r, c), each 0-22: rooms have r and
// c odd, horizontal boundaries r even and c odd, vertical boundaries r odd
// and c even, corner points both even.
#pragma once

struct vexa_automap_room {
  int terrain = 0;  // index into the terrain table
  int flags = 0;
  int seed = 0;   // 0: no room here
  int extra = 0;  // sent, never drawn
};

// Room flags.
constexpr int kAutomapStar = 1;
constexpr int kAutomapRoad = 2;
constexpr int kAutomapPath = 4;
constexpr int kAutomapUp = 8;
constexpr int kAutomapDown = 16;

// Boundary and diagonal values.
constexpr int kAutomapGreen = 2;
constexpr int kAutomapRed = 3;
constexpr int kAutomapWall = 4;

struct vexa_automap_grid {
  static constexpr int kSide = 23;
  static constexpr int kCentre = 11;

  int value[kSide][kSide] = {};   // a boundary, or a corner's first diagonal value
  int second[kSide][kSide] = {};  // a corner's second diagonal value
  vexa_automap_room room[kSide][kSide] = {};

  static bool inside(int r, int c) { return r >= 0 && r < kSide && c >= 0 && c < kSide; }
  // Outside the grid counts as an empty room and an open boundary.
  bool present(int r, int c) const { return inside(r, c) && room[r][c].seed != 0; }
  int value_at(int r, int c) const { return inside(r, c) ? value[r][c] : 0; }
};
