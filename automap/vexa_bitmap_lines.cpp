// Lines and polygons. The walks start at the first pixel inside the bitmap,
// with the error term they would have had there, so far-away end points cost
// no more than the visible part.
#include <algorithm>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "core/vexa_log.h"

namespace {

// Products of two extents of up to 33 bits.
__extension__ typedef __int128 wide;

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

// The pixels [first, last] of a walk of `count` + 1 pixels from `start` in
// direction `step` (+1 or -1) that lie inside [0, size - 1].
bool visible_part(int64_t start, int64_t step, int64_t count, int64_t size, int64_t& first, int64_t& last) {
  if (step > 0) {
    first = std::max<int64_t>(0, -start);
    last = std::min<int64_t>(count, size - 1 - start);
  } else {
    first = std::max<int64_t>(0, start - (size - 1));
    last = std::min<int64_t>(count, start);
  }
  return first <= last;
}

}  // namespace

void vexa_bitmap::draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const vexa_color& color) {
  if (x1 == x2 && y1 == y2) {
    put(x1, y1, color);
    return;
  }
  const bool x_major = magnitude(x2 - x1) > magnitude(y2 - y1);
  int64_t a1 = x_major ? x1 : y1;
  int64_t b1 = x_major ? y1 : x1;
  int64_t a2 = x_major ? x2 : y2;
  int64_t b2 = x_major ? y2 : x2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const int64_t major = a2 - a1;
  const int64_t minor = magnitude(b2 - b1);
  const int64_t minor_step = b2 > b1 ? 1 : -1;
  int64_t first = 0;
  int64_t last = 0;
  if (!visible_part(a1, 1, major, x_major ? width_ : height_, first, last)) return;

  // The error starts at major / 2 and stays in [0, major) once adjusted, so
  // after i pixels the minor coordinate has stepped the fewest n times that
  // keep major / 2 - i * minor + n * major from going negative.
  const wide half = major / 2;
  const wide owed = wide{first} * minor - half;
  const int64_t n = owed <= 0 ? 0 : static_cast<int64_t>((owed + major - 1) / major);
  int64_t error = static_cast<int64_t>(half + wide{n} * major - wide{first} * minor);
  int64_t b = b1 + minor_step * n;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t a = a1 + i;
    if (x_major) {
      put(a, b, color);
    } else {
      put(b, a, color);
    }
    error -= minor;
    if (error < 0) {
      b += minor_step;
      error += major;
    }
  }
}

void vexa_bitmap::DrawLine(int x1, int y1, int x2, int y2, const vexa_color& color) {
  if (!has_pixel_data("DrawLine")) return;
  draw_line(x1, y1, x2, y2, color);
}

// Runs from the first end point to the second; the colour grows by one
// step per pixel, so the last pixel is one step short of color2.
void vexa_bitmap::DrawGradientLine(int x1, int y1, int x2, int y2, const vexa_color& color1,
                                   const vexa_color& color2) {
  if (!has_pixel_data("DrawGradientLine")) return;
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const bool x_major = magnitude(dx) > magnitude(dy);
  const int64_t major = x_major ? magnitude(dx) : magnitude(dy);
  const int64_t minor = x_major ? magnitude(dy) : magnitude(dx);
  const int64_t major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int64_t minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
  const int64_t a0 = x_major ? x1 : y1;
  const int64_t b0 = x_major ? y1 : x1;
  int64_t first = 0;
  int64_t last = 0;
  if (!visible_part(a0, major_step, major, x_major ? width_ : height_, first, last)) return;

  // The error starts at -(major / 2); after each pixel it lies in
  // [-major, 0), which fixes the minor steps taken before pixel i.
  int64_t error = -(major / 2);
  int64_t n = 0;
  if (first > 0) {
    const wide owed = wide{first} * minor - major / 2;
    n = owed < 0 ? 0 : static_cast<int64_t>(owed / major + 1);
    error = static_cast<int64_t>(owed - wide{n} * major);
  }
  const int64_t steps = major + 1;
  const int64_t increment[3] = {(color2.red - color1.red) * 256 / steps, (color2.green - color1.green) * 256 / steps,
                                (color2.blue - color1.blue) * 256 / steps};
  int64_t value[3] = {color1.red * 256 + first * increment[0], color1.green * 256 + first * increment[1],
                      color1.blue * 256 + first * increment[2]};
  int64_t b = b0 + minor_step * n;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t a = a0 + major_step * i;
    const vexa_color color{static_cast<int>(value[0] >> 8), static_cast<int>(value[1] >> 8),
                           static_cast<int>(value[2] >> 8)};
    if (x_major) {
      put(a, b, color);
    } else {
      put(b, a, color);
    }
    error += minor;
    if (error >= 0) {
      b += minor_step;
      error -= major;
    }
    for (int c = 0; c < 3; ++c) value[c] += increment[c];
  }
}

namespace {

constexpr int kMaxPolygonPoints = 1000;

struct point64 {
  int64_t x;
  int64_t y;
};

struct polygon_edge {
  int64_t top;
  int64_t bottom;
  double top_x;
  double per_row;  // change of x per row
};

}  // namespace

// Scan lines between the sorted crossings of the edges, then the outline on
// top. An edge's first row only starts it, so a vertex row counts the edge
// that ends there and not the one that begins.
void vexa_bitmap::DrawPolygon(int n, const vexa_point* points, int dx, int dy, const vexa_color& outline,
                              const vexa_color& fill) {
  if (n < 3) {
    if (log_level > 0) {
      log_printf("Error in vexa_bitmap::DrawPolygon(), only got %d points, need a minimum of 3.\n", n);
    }
    return;
  }
  if (n >= kMaxPolygonPoints) {
    if (log_level > 0) {
      log_printf("Error in vexa_bitmap::DrawPolygon(), got %d points, max is %d.\n", n, kMaxPolygonPoints);
    }
    return;
  }
  if (!points || !has_pixel_data("DrawPolygon")) return;

  // An offset may carry a point out of int range.
  std::vector<point64> corner(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) corner[i] = point64{int64_t{points[i].x} + dx, int64_t{points[i].y} + dy};

  std::vector<polygon_edge> edges;
  int64_t top_row = INT64_MAX;
  int64_t bottom_row = INT64_MIN;
  for (int i = 0; i < n; ++i) {
    const point64& from = corner[i == 0 ? n - 1 : i - 1];
    const point64& to = corner[i];
    if (from.y == to.y) continue;
    const point64& upper = from.y < to.y ? from : to;
    const point64& lower = from.y < to.y ? to : from;
    edges.push_back(polygon_edge{upper.y, lower.y, static_cast<double>(upper.x),
                                 static_cast<double>(lower.x - upper.x) / static_cast<double>(lower.y - upper.y)});
    top_row = std::min(top_row, upper.y);
    bottom_row = std::max(bottom_row, lower.y);
  }

  // Rows off the bitmap would draw nothing.
  std::vector<int64_t> crossings;
  const int64_t last_row = std::min<int64_t>(bottom_row, height_ - 1);
  for (int64_t y = std::max<int64_t>(top_row, 0); y <= last_row; ++y) {
    crossings.clear();
    for (const polygon_edge& e : edges) {
      if (y > e.top && y <= e.bottom) {
        crossings.push_back(static_cast<int64_t>(e.top_x + static_cast<double>(y - e.top) * e.per_row));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    if (crossings.size() % 2 != 0 && log_level > 1) log_printf("Error in DrawPolygon(), unclosed poly for draw line?\n");
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) draw_line(crossings[i], y, crossings[i + 1], y, fill);
  }

  for (int i = 0; i < n; ++i) {
    const point64& from = corner[i == 0 ? n - 1 : i - 1];
    const point64& to = corner[i];
    draw_line(from.x, from.y, to.x, to.y, outline);
  }
}
