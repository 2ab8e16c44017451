// Find in the scrollback: a new pattern searched over a large scrollback
// (target: 200,000 lines in at most 50 ms, so that the find bar keeps up
// with typing), the text that comes while the bar is open, and a full paint
// with a match in every few words.
#include <benchmark/benchmark.h>

#include "automap/vexa_bitmap.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_scrollback_find.h"
#include "display/vexa_scrollback_search.h"
#include "display/vexa_textctrl.h"

namespace {

// A main-display-sized pane holding lines of game text.
struct game_scrollback {
  null_textctrl_view view;
  vexa_textctrl ctrl{view};
  explicit game_scrollback(int lines) {
    ctrl.set_font(monospace_font(), 0);
    ctrl.on_resize(1000, 700);
    append_game_lines(ctrl, lines);
  }
};

// A pattern of mixed case counts case (no line holds this one); the others
// do not.
const char* const kPatterns[] = {"rusty dagger", "Quorvane", "zebra"};

void BM_SearchWholeScrollback(benchmark::State& state) {
  game_scrollback pane(static_cast<int>(state.range(0)));
  vexa_scrollback_search search(pane.ctrl);
  const char* pattern = kPatterns[state.range(1)];
  for (auto _ : state) {
    search.set_pattern(pattern);
    benchmark::DoNotOptimize(search.matches().size());
  }
  state.counters["matches"] = static_cast<double>(search.matches().size());
  state.SetLabel(pattern);
}
BENCHMARK(BM_SearchWholeScrollback)
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Args({200000, 2})
    ->Unit(benchmark::kMillisecond);

// 100 new lines taken in by an open search of 200,000.
void BM_SearchNewLines(benchmark::State& state) {
  game_scrollback pane(200000);
  vexa_scrollback_search search(pane.ctrl);
  search.set_pattern("rusty dagger");
  for (auto _ : state) {
    state.PauseTiming();
    append_game_lines(pane.ctrl, 100);
    state.ResumeTiming();
    benchmark::DoNotOptimize(search.update());
  }
}
BENCHMARK(BM_SearchNewLines)->Unit(benchmark::kMicrosecond);

void BM_FullPaintWithMatches(benchmark::State& state) {
  game_scrollback pane(1000);
  vexa_scrollback_find find(pane.ctrl);
  find.set_pattern("the");
  vexa_bitmap bitmap(1000, 700);
  for (auto _ : state) {
    pane.ctrl.set_colors(kGameColors[0], vexa_color{0, 0, 0});  // forces the full redraw
    pane.ctrl.render(bitmap);
    benchmark::DoNotOptimize(bitmap.row(0));
  }
  state.counters["matches"] = static_cast<double>(find.search().matches().size());
}
BENCHMARK(BM_FullPaintWithMatches)->Unit(benchmark::kMillisecond);

}  // namespace
