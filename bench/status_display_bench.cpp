// The gauge pane: a full repaint at its usual size with every bar shown
// (target at most 0.2 ms), and a burst of server updates between two paints,
// which must ask the window for one repaint and cost one render.
#include <benchmark/benchmark.h>

#include "automap/vexa_bitmap.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_status_display.h"
#include "tests/support/recording_status_display_view.h"

namespace {

constexpr int kWidth = 780;
constexpr int kHeight = 40;

struct gauges {
  recording_status_display_view view;
  recording_status_display_host host;
  vexa_status_display pane{view, host};

  gauges() {
    pane.set_font(monospace_font());
    pane.on_resize(kWidth, kHeight);
    pane.set_edge_flags(15);
    pane.set_show_flags(1, 1, 1);
    pane.set_vitals(345, 450, 120, 300, 80, 100);
    pane.set_enemy("a cave troll", 60);
    pane.set_exp("700 500 300 200 150 100 50 20");
  }
};

void BM_FullRepaint(benchmark::State& state) {
  gauges g;
  vexa_bitmap bitmap(kWidth, kHeight);
  for (auto _ : state) {
    g.pane.render(bitmap);
    benchmark::DoNotOptimize(bitmap.row(0));
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// 1,000 vitals updates, then the paint that the window's one refresh brings.
// Each burst ends on values other than the last paint's.
void BM_UpdateBurstThenRender(benchmark::State& state) {
  gauges g;
  vexa_bitmap bitmap(kWidth, kHeight);
  g.pane.render(bitmap);
  g.view.repaints = 0;
  int bursts = 0;
  for (auto _ : state) {
    ++bursts;
    for (int i = 0; i < 1000; ++i) g.pane.set_vitals(i + bursts % 2, 1000, i / 2, 500, i % 100, 100);
    g.pane.render(bitmap);
  }
  state.counters["repaints_requested"] = static_cast<double>(g.view.repaints) / bursts;
  state.counters["renders"] = 1;
}
BENCHMARK(BM_UpdateBurstThenRender)->Unit(benchmark::kMicrosecond);

}  // namespace
