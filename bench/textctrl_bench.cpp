// The scrollback control: re-layout of a large scrollback after a width
// change, a full paint of a main-display-sized pane, and the heap bytes the
// control holds per stored line. Targets: relayout of 100,000 lines at most
// 150 ms, full paint at most 4 ms, at most 300 bytes per line.
#include <benchmark/benchmark.h>

#include "automap/vexa_bitmap.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_textctrl.h"

namespace {

void BM_RelayoutAfterWidthChange(benchmark::State& state) {
  null_textctrl_view view;
  vexa_textctrl ctrl(view);
  ctrl.set_font(monospace_font(), 0);
  ctrl.on_resize(1000, 700);
  append_game_lines(ctrl, static_cast<int>(state.range(0)));
  int width = 1000;
  for (auto _ : state) {
    width = width == 1000 ? 500 : 1000;
    ctrl.on_resize(width, 700);
    ctrl.layout_if_stale();
  }
  state.counters["rows"] = ctrl.last_line() + 1;
}
BENCHMARK(BM_RelayoutAfterWidthChange)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FullPaint(benchmark::State& state) {
  null_textctrl_view view;
  vexa_textctrl ctrl(view);
  ctrl.set_font(monospace_font(), 0);
  ctrl.set_border_enabled(1);
  ctrl.on_resize(1000, 700);
  append_game_lines(ctrl, 1000);
  vexa_bitmap bitmap(1000, 700);
  for (auto _ : state) {
    ctrl.set_colors(kGameColors[0], vexa_color{0, 0, 0});  // forces the full redraw
    ctrl.render(bitmap);
    benchmark::DoNotOptimize(bitmap.row(0));
  }
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond);

void BM_BytesPerStoredLine(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    malloc_trim(0);
    const size_t before = heap_in_use();
    null_textctrl_view view;
    auto* ctrl = new vexa_textctrl(view);
    ctrl->set_font(monospace_font(), 0);
    ctrl->on_resize(1000, 700);
    append_game_lines(*ctrl, lines);
    const size_t after = heap_in_use();
    state.counters["bytes_per_line"] = static_cast<double>(after - before) / lines;
    state.counters["chunk_record"] = vexa_textctrl::chunk_record_bytes();
    state.counters["line_record"] = vexa_textctrl::render_line_record_bytes();
    delete ctrl;
  }
}
BENCHMARK(BM_BytesPerStoredLine)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
