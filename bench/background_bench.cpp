// A full redraw of the main window's background at 1920 x 1080, per style.
#include <benchmark/benchmark.h>

#include "automap/vexa_bitmap.h"
#include "display/vexa_background_pattern.h"

namespace {

// One bitmap is built before the loop and redrawn on every pass, so allocating its 1920 x 1080
// pixels is not part of the timed cost.
void BM_BackgroundRedraw(benchmark::State& state) {
  const int style = static_cast<int>(state.range(0));
  const vexa_background_colors red{{80, 0, 0}, {56, 0, 0}, {32, 0, 0}};
  vexa_bitmap bitmap(1920, 1080);
  for (auto _ : state) {
    render_background_pattern(bitmap, style, red);
    // Passing row 0 to DoNotOptimize keeps the compiler from treating the redraw as unused work.
    benchmark::DoNotOptimize(bitmap.row(0));
  }
  state.SetLabel(style == 0   ? "None"
                 : style == 1 ? "Solid"
                 : style == 2 ? "Maze1"
                 : style == 3 ? "Maze2"
                 : style == 4 ? "Bubbles"
                              : "Maze3");
}
// DenseRange(0, 5) runs styles 0 through 5, one run each; the label chain above names those six,
// and it would call any other value "Maze3".
BENCHMARK(BM_BackgroundRedraw)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
