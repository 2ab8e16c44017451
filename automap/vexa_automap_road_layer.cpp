// Roads and paths between neighbouring rooms that both carry one. Their
// wander comes from the automap's generator seeded from the two rooms, so a
// road looks the same every time it is drawn.
#include "automap/vexa_automap_layers.h"
#include "automap/vexa_automap_rand.h"

namespace {

constexpr vexa_color kRoadEdge{131, 90, 34};
constexpr vexa_color kRoadCentre{92, 51, 23};

// The sideways drift of a road or path: a state 0-6 from 3, moved by one
// random value per step.
class wander {
 public:
  void step(int v) {
    const int low = v % 16;
    if (low < 4 && state_ > 0) {
      state_ = state_ == 5 ? 3 : state_ == 2 ? 0 : state_ - 1;
    } else if (low > 11 && state_ < 6) {
      state_ = state_ == 1 ? 3 : state_ == 4 ? 6 : state_ + 1;
    }
  }
  int displacement() const { return state_ <= 1 ? 1 : state_ <= 4 ? 0 : -1; }

 private:
  int state_ = 3;
};

// A straight run from (ax, ay) along x, or along y when vertical: put() takes
// the step along the run and the offset across it.
struct run {
  bool vertical;
  int ax, ay;
  void put(vexa_bitmap& m, int i, int o, const vexa_color& color) const {
    if (vertical) {
      m.DrawPixel(ax + o, ay + i, color);
    } else {
      m.DrawPixel(ax + i, ay + o, color);
    }
  }
};

void draw_straight_road(vexa_bitmap& m, const run& line, int length, vexa_automap_rand& rand) {
  wander w;
  line.put(m, -1, 0, kRoadCentre);
  for (int i = 0; i <= length; ++i) {
    const int o = (i == 0 || i == length) ? 0 : w.displacement();
    line.put(m, i, o - 1, kRoadEdge);
    line.put(m, i, o, kRoadCentre);
    line.put(m, i, o + 1, kRoadEdge);
    w.step(rand.next());
  }
  line.put(m, length + 1, 0, kRoadCentre);
}

void draw_straight_path(vexa_bitmap& m, const run& line, int length, vexa_automap_rand& rand) {
  wander w;
  for (int i = 0; i < length; ++i) {
    const int v = rand.next();
    const int o = (i < 2 || i >= length - 2) ? 0 : w.displacement();
    if (v & 0xf0) line.put(m, i, o, kRoadCentre);
    w.step(rand.next());
  }
}

// Diagonal from (x, y) down to (x + dx * length, y + length), dx = +1 or -1:
// the centre pixels and, at each step, one more beside it, so the band
// stays joined.
void draw_staircase(vexa_bitmap& m, int x, int y, int dx, int length, vexa_automap_rand& rand) {
  for (int i = 0; i < length; ++i) {
    const int px = x + dx * i;
    const int py = y + i;
    m.DrawPixel(px, py, kRoadCentre);
    if (rand.next() & 1) {
      m.DrawPixel(px + dx, py, kRoadCentre);
    } else {
      m.DrawPixel(px, py + 1, kRoadCentre);
    }
  }
  m.DrawPixel(x + dx * length, y + length, kRoadCentre);
}

void draw_diagonal_road(vexa_bitmap& m, int x, int y, int dx, int length, vexa_automap_rand& rand) {
  m.DrawLine(x + dx, y, x + dx * length, y + length - 1, kRoadEdge);
  m.DrawLine(x, y + 1, x + dx * (length - 1), y + length, kRoadEdge);
  draw_staircase(m, x, y, dx, length, rand);
}

bool carries_way(const vexa_automap_grid& g, int r, int c) {
  return g.present(r, c) && (g.room[r][c].flags & (kAutomapRoad | kAutomapPath)) != 0;
}

bool both_roads(const vexa_automap_grid& g, int r1, int c1, int r2, int c2) {
  return (g.room[r1][c1].flags & kAutomapRoad) && (g.room[r2][c2].flags & kAutomapRoad);
}

uint32_t pair_seed(int first, int second, bool twice) {
  return static_cast<uint32_t>(first) ^ (static_cast<uint32_t>(second) * (twice ? 2u : 1u));
}

}  // namespace

void draw_road_layer(vexa_bitmap& map, const vexa_automap_grid& g, int s) {
  const int h = s / 2;
  const int length = 2 * s;
  for (int r = 1; r < vexa_automap_grid::kSide; r += 2) {
    for (int c = 1; c < vexa_automap_grid::kSide; c += 2) {
      if (!carries_way(g, r, c)) continue;
      const int x = c * s + h + 1;
      const int y = r * s + h + 1;
      const int seed = g.room[r][c].seed;
      // East, south, south-east and south-west, so each pair is drawn once.
      if (carries_way(g, r, c + 2) && g.value_at(r, c + 1) != kAutomapWall) {
        vexa_automap_rand rand(pair_seed(seed, g.room[r][c + 2].seed, false));
        const run line{false, x, y};
        if (both_roads(g, r, c, r, c + 2)) {
          draw_straight_road(map, line, length, rand);
        } else {
          draw_straight_path(map, line, length, rand);
        }
      }
      if (carries_way(g, r + 2, c) && g.value_at(r + 1, c) != kAutomapWall) {
        vexa_automap_rand rand(pair_seed(seed, g.room[r + 2][c].seed, true));
        const run line{true, x, y};
        if (both_roads(g, r, c, r + 2, c)) {
          draw_straight_road(map, line, length, rand);
        } else {
          draw_straight_path(map, line, length, rand);
        }
      }
      for (int dx : {1, -1}) {
        const int diagonal = dx > 0 ? g.second[r + 1][c + 1] : g.value_at(r + 1, c - 1);
        if (!carries_way(g, r + 2, c + 2 * dx) || diagonal == kAutomapWall) continue;
        vexa_automap_rand rand(pair_seed(seed, g.room[r + 2][c + 2 * dx].seed, true));
        if (both_roads(g, r, c, r + 2, c + 2 * dx)) {
          draw_diagonal_road(map, x, y, dx, length, rand);
        } else {
          draw_staircase(map, x, y, dx, length, rand);
        }
      }
    }
  }
}
