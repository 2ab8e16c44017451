// The group display: a repaint at its usual size (160 wide, six members)
// in the stacked and the thin-bar style, and reading a six-line group
// update into members. Target: a repaint at most 0.2 ms.
#include <benchmark/benchmark.h>

#include "automap/vexa_bitmap.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_group_display.h"
#include "display/vexa_group_display_render.h"
#include "tests/support/null_group_display_view.h"

namespace {

const char* const kSixMembers =
    "412 530 120 300 88 90 Aldric\n"
    "230 230 410 520 90 90 Bryn the Wise\n"
    "97 310 0 0 75 110 Corwen\n"
    "55 60 0 0 40 40 .a war horse.\n"
    "18 25 0 0 12 12 .wolf.\n"
    "600 600 0 0 200 200 -Tharn-\n";

void BM_RepaintSixMembers(benchmark::State& state) {
  null_group_display_view view;
  vexa_group_display display(view);
  display.set_font(monospace_font());
  display.update(kSixMembers);
  vexa_group_display_settings settings;
  settings.group_status_display = static_cast<int>(state.range(0));
  settings.group_status_inverted_bars = static_cast<int>(state.range(1));
  vexa_bitmap bitmap(160, display.preferred_height());
  for (auto _ : state) {
    render_group_display(bitmap, display, settings);
    benchmark::DoNotOptimize(bitmap.row(0));
  }
  state.counters["height"] = display.preferred_height();
}
BENCHMARK(BM_RepaintSixMembers)->ArgNames({"style", "inverted"})->Args({1, 0})->Args({2, 0})->Args({1, 1});

// Each update differs from the one before, as the server sends them while
// a fight goes on.
void BM_ParseGroupUpdate(benchmark::State& state) {
  null_group_display_view view;
  vexa_group_display display(view);
  display.set_font(monospace_font());
  const char* const updates[] = {kSixMembers, "400 530 120 300 88 90 Aldric\n230 230 410 520 90 90 Bryn\n"};
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(display.update(updates[i]));
    i ^= 1;
  }
}
BENCHMARK(BM_ParseGroupUpdate);

}  // namespace
