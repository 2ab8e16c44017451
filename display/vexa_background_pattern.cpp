#include "display/vexa_background_pattern.h"

#include "automap/vexa_bitmap.h"
#include "core/vexa_random_generator.h"

namespace {

constexpr vexa_color kBlack{0, 0, 0};

// Cells are drawn wherever their shapes can still reach the bitmap: a maze
// line reaches 5 pixels back and a bubble 5 pixels around its centre, so a
// cell just past the edge of a small bitmap leaves the same pixels in it as
// in a larger one.
constexpr int kMazeCell = 5;
constexpr int kMazeReach = 5;
constexpr int kBubbleCell = 16;
constexpr int kBubbleReach = 5;

// Maze1 and Maze2: one line of a cell's width from each cell corner, in one
// of four directions.
void draw_maze(vexa_bitmap& bitmap, bool two_colors, const vexa_background_colors& colors) {
  vexa_random_generator random;
  bitmap.Clear(kBlack);
  for (int y = 0; y < bitmap.height() + kMazeReach; y += kMazeCell) {
    random.reset();
    random.mix(static_cast<uint32_t>(y));
    for (int x = 0; x < bitmap.width() + kMazeReach; x += kMazeCell) {
      const uint32_t r = random.next();
      const vexa_color& color = !two_colors || (r & 0x1c) ? colors.middle : colors.light;
      switch (r % 4) {
        case 0:
          bitmap.DrawLine(x, y, x + kMazeCell, y, color);
          break;
        case 1:
          bitmap.DrawLine(x, y, x, y + kMazeCell, color);
          break;
        case 2:
          bitmap.DrawLine(x, y, x - kMazeCell, y, color);
          break;
        default:
          bitmap.DrawLine(x, y, x, y - kMazeCell, color);
          break;
      }
    }
  }
}

// Maze3: one diagonal per cell; its lines only reach forwards.
void draw_diagonal_maze(vexa_bitmap& bitmap, const vexa_background_colors& colors) {
  vexa_random_generator random;
  bitmap.Clear(kBlack);
  for (int y = 0; y < bitmap.height(); y += kMazeCell) {
    random.reset();
    random.mix(static_cast<uint32_t>(y));
    for (int x = 0; x < bitmap.width(); x += kMazeCell) {
      const uint32_t r = random.next();
      const vexa_color& color = (r & 2) ? colors.middle : colors.light;
      if (r & 1) {
        bitmap.DrawLine(x, y, x + kMazeCell, y + kMazeCell, color);
      } else {
        bitmap.DrawLine(x + kMazeCell, y, x, y + kMazeCell, color);
      }
    }
  }
}

// Four layers of rings: a disc in the layer's colour with a black disc one
// pixel smaller on it.
void draw_bubbles(vexa_bitmap& bitmap, const vexa_background_colors& colors) {
  const vexa_color layer_colors[] = {colors.dark, colors.dark, colors.middle, colors.light};
  vexa_random_generator random;
  bitmap.Clear(kBlack);
  for (uint32_t layer = 0; layer < 4; ++layer) {
    const uint32_t seed = 1097233 + 137 * layer;
    const uint32_t row_step = 128144 + 16 * layer;
    for (int y = 0; y < bitmap.height() + kBubbleReach; y += kBubbleCell) {
      random.reset();
      random.mix(seed + static_cast<uint32_t>(y / kBubbleCell) * row_step);
      for (int x = -kBubbleCell; x < bitmap.width() + kBubbleReach; x += kBubbleCell) {
        const uint32_t a = random.next();
        const uint32_t b = random.next();
        const uint32_t c = random.next();
        const int cx = x + static_cast<int>(a % 16);
        const int cy = y + static_cast<int>(b % 16);
        const int size = static_cast<int>((c / 4) % 4);
        bitmap.DrawFilledCircle(cx, cy, static_cast<float>(size + 2), layer_colors[layer]);
        bitmap.DrawFilledCircle(cx, cy, static_cast<float>(size + 1), kBlack);
      }
    }
  }
}

}  // namespace

void render_background_pattern(vexa_bitmap& bitmap, int style, const vexa_background_colors& colors) {
  switch (style) {
    case kBackgroundSolid:
      bitmap.Clear(colors.dark);
      break;
    case kBackgroundMaze1:
      draw_maze(bitmap, false, colors);
      break;
    case kBackgroundMaze2:
      draw_maze(bitmap, true, colors);
      break;
    case kBackgroundBubbles:
      draw_bubbles(bitmap, colors);
      break;
    case kBackgroundMaze3:
      draw_diagonal_maze(bitmap, colors);
      break;
    default:
      bitmap.Clear(kBlack);
      break;
  }
}
