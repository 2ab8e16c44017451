// Diagonal passages through the points where four rooms meet, and where no
// passage runs, the joints that close the walls meeting there.
#include "automap/vexa_automap_layers.h"

namespace {

// (x0, y0) is the point's square, (cx, cy) its centre pixel, R and Bm the right and bottom reach
// of centre plus h, and q a quarter cell for the mark. Example: s = 10 at r = c = 2 gives x0 = 20,
// cx = 26, R = 31, q = 2.
struct corner {
  int x0, y0, cx, cy, R, Bm, q;
  bool ul, ur, ll, lr;        // rooms present
  int up, down, left, right;  // the boundary segments that meet here
};

// Rooms and boundaries beyond the grid's edge read as absent and 0.
corner corner_at(const vexa_automap_grid& g, int r, int c, int s) {
  corner k{};
  const int h = s / 2;
  k.x0 = c * s;
  k.y0 = r * s;
  k.cx = k.x0 + h + 1;
  k.cy = k.y0 + h + 1;
  k.R = k.cx + h;
  k.Bm = k.cy + h;
  k.q = s / 4;
  k.ul = g.present(r - 1, c - 1);
  k.ur = g.present(r - 1, c + 1);
  k.ll = g.present(r + 1, c - 1);
  k.lr = g.present(r + 1, c + 1);
  k.up = g.value_at(r - 1, c);
  k.down = g.value_at(r + 1, c);
  k.left = g.value_at(r, c - 1);
  k.right = g.value_at(r, c + 1);
  return k;
}

// From the upper-left room to the lower-right one.
void draw_falling_passage(vexa_bitmap& m, const corner& k, int value, const vexa_color& from, const vexa_color& to) {
  // A side gets its white edge and its fill only when the room there is absent, or both boundaries
  // between it and the passage are nonzero. Otherwise the side is left as drawn before.
  const bool towards_ur = !k.ur || (k.up != 0 && k.right != 0);
  const bool towards_ll = !k.ll || (k.down != 0 && k.left != 0);
  if (towards_ur) {
    m.DrawLine(k.cx, k.y0 + 1, k.R, k.cy, kAutomapWhite);
    m.DrawLine(k.cx + 1, k.y0 + 1, k.R, k.cy - 1, kAutomapWhite);
    m.DrawLine(k.cx + 2, k.y0 + 1, k.R, k.cy - 2, kAutomapWhite);
    m.DrawLine(k.cx + 2, k.y0, k.R + 1, k.cy - 2, kAutomapWhite);
    // Each fill row blends the two end rooms' colours and is one pixel shorter than the row above,
    // following the white edge.
    for (int y = k.y0 + 1; y <= k.cy - 1; ++y)
      m.DrawGradientLine(k.cx - 1, y, k.R - (y - k.y0 - 1), k.cy + 1, from, to);
  }
  if (towards_ll) {
    m.DrawLine(k.x0 + 1, k.cy, k.cx, k.Bm, kAutomapWhite);
    m.DrawLine(k.x0 + 1, k.cy + 1, k.cx - 1, k.Bm, kAutomapWhite);
    m.DrawLine(k.x0 + 1, k.cy + 2, k.cx - 2, k.Bm, kAutomapWhite);
    m.DrawLine(k.x0, k.cy + 2, k.cx - 2, k.Bm + 1, kAutomapWhite);
    for (int x = k.x0 + 1; x <= k.cx - 1; ++x)
      m.DrawGradientLine(x, k.cy - 1, k.cx + 1, k.Bm - (x - k.x0 - 1), from, to);
  }
  // The mark is a two-pixel bar across the passage, drawn only when both sides are closed and the
  // value is green or red.
  const vexa_color* mark = automap_mark_color(value);
  if (towards_ur && towards_ll && mark) {
    m.DrawLine(k.cx + k.q - 1, k.cy - k.q + 1, k.cx - k.q + 1, k.cy + k.q - 1, *mark);
    m.DrawLine(k.cx + k.q, k.cy - k.q + 1, k.cx - k.q + 1, k.cy + k.q, *mark);
  }
}

// From the lower-left room to the upper-right one.
void draw_rising_passage(vexa_bitmap& m, const corner& k, int value, const vexa_color& from, const vexa_color& to) {
  // The mirror of the falling passage, checking the upper-left and lower-right sides.
  const bool towards_ul = !k.ul || (k.up != 0 && k.left != 0);
  const bool towards_lr = !k.lr || (k.down != 0 && k.right != 0);
  if (towards_ul) {
    m.DrawLine(k.x0 + 1, k.cy, k.cx, k.y0 + 1, kAutomapWhite);
    m.DrawLine(k.x0 + 1, k.cy - 1, k.cx - 1, k.y0 + 1, kAutomapWhite);
    m.DrawLine(k.x0 + 1, k.cy - 2, k.cx - 2, k.y0 + 1, kAutomapWhite);
    m.DrawLine(k.x0, k.cy - 2, k.cx - 2, k.y0, kAutomapWhite);
    for (int x = k.x0 + 1; x <= k.cx - 1; ++x)
      m.DrawGradientLine(x, k.cy + 1, k.cx + 1, k.y0 + 1 + (x - k.x0 - 1), from, to);
  }
  if (towards_lr) {
    m.DrawLine(k.cx, k.Bm, k.R, k.cy, kAutomapWhite);
    m.DrawLine(k.cx + 1, k.Bm, k.R, k.cy + 1, kAutomapWhite);
    m.DrawLine(k.cx + 2, k.Bm, k.R, k.cy + 2, kAutomapWhite);
    m.DrawLine(k.cx + 2, k.Bm + 1, k.R + 1, k.cy + 2, kAutomapWhite);
    // Columns run from the right edge inward, each reaching one pixel lower.
    for (int x = k.R; x >= k.cx + 1; --x)
      m.DrawGradientLine(k.cx - 1, k.y0 + 1 + (x - k.x0 - 1), x, k.cy - 1, from, to);
  }
  const vexa_color* mark = automap_mark_color(value);
  if (towards_ul && towards_lr && mark) {
    m.DrawLine(k.cx - k.q + 1, k.cy - k.q + 1, k.cx + k.q - 1, k.cy + k.q - 1, *mark);
    m.DrawLine(k.cx - k.q + 1, k.cy - k.q, k.cx + k.q, k.cy + k.q - 1, *mark);
  }
}

// For each nonzero boundary meeting at this point, a three-pixel-thick arm runs from the centre
// towards it, so walls that meet here join up. Arms that would point off the grid's edge are
// skipped.
void draw_wall_joints(vexa_bitmap& m, const corner& k, int r, int c) {
  const vexa_color& w = kAutomapWhite;
  if (k.up != 0 && r > 0) {
    m.DrawLine(k.cx - 1, k.y0 + 1, k.cx - 1, k.cy, w);
    m.DrawLine(k.cx, k.y0, k.cx, k.cy + 1, w);
    m.DrawLine(k.cx + 1, k.y0 + 1, k.cx + 1, k.cy, w);
  }
  if (k.down != 0 && r < vexa_automap_grid::kSide - 1) {
    m.DrawLine(k.cx - 1, k.cy, k.cx - 1, k.Bm, w);
    m.DrawLine(k.cx, k.cy - 1, k.cx, k.Bm + 1, w);
    m.DrawLine(k.cx + 1, k.cy, k.cx + 1, k.Bm, w);
  }
  if (k.left != 0 && c > 0) {
    m.DrawLine(k.x0 + 1, k.cy - 1, k.cx, k.cy - 1, w);
    m.DrawLine(k.x0, k.cy, k.cx + 1, k.cy, w);
    m.DrawLine(k.x0 + 1, k.cy + 1, k.cx, k.cy + 1, w);
  }
  if (k.right != 0 && c < vexa_automap_grid::kSide - 1) {
    m.DrawLine(k.cx, k.cy - 1, k.R, k.cy - 1, w);
    m.DrawLine(k.cx - 1, k.cy, k.R + 1, k.cy, w);
    m.DrawLine(k.cx, k.cy + 1, k.R, k.cy + 1, w);
  }
}

}  // namespace

// Only corner points, where r and c are both even, are visited: 12 x 12 of them.
void draw_passage_layer(vexa_bitmap& map, const vexa_automap_grid& grid, int s) {
  for (int r = 0; r < vexa_automap_grid::kSide; r += 2) {
    for (int c = 0; c < vexa_automap_grid::kSide; c += 2) {
      const corner k = corner_at(grid, r, c, s);
      const int first = grid.value[r][c];
      const int second = grid.second[r][c];
      // The falling passage uses the first diagonal value and the rising one the second. Each
      // needs a value other than a wall and at least one of its two rooms present.
      const bool falling = first != kAutomapWall && (k.ul || k.lr);
      const bool rising = second != kAutomapWall && (k.ur || k.ll);
      if (falling) {
        draw_falling_passage(map, k, first, automap_base_color(grid, r - 1, c - 1),
                             automap_base_color(grid, r + 1, c + 1));
      }
      if (rising) {
        draw_rising_passage(map, k, second, automap_base_color(grid, r + 1, c - 1),
                            automap_base_color(grid, r - 1, c + 1));
      }
      // Wall joints are drawn only where neither passage runs, so a passage is never crossed by
      // them.
      if (!falling && !rising) draw_wall_joints(map, k, r, c);
    }
  }
}
