// The status bar: a full repaint at its usual size with the sky, the lag,
// the time, every icon and the lock icon shown. Target: at most 0.2 ms.
#include <benchmark/benchmark.h>

#include "automap/vexa_bitmap.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_status_bar.h"
#include "display/vexa_status_bar_owner.h"
#include "display/vexa_status_display_view.h"

namespace {

class idle_view : public vexa_status_display_view {
 public:
  void request_repaint() override {}
};

class locked_owner : public vexa_status_bar_owner {
 public:
  int main_display_locked() const override { return 1; }
  void unlock_main_display() override {}
  int sky_bar_enable() const override { return 1; }
  void show_status_bar(int) override {}
};

vexa_bitmap icon(const vexa_color& c) {
  vexa_bitmap b(16, 16);
  b.Clear(c);
  return b;
}

void BM_StatusBarRepaint(benchmark::State& state) {
  const int minute = static_cast<int>(state.range(0));
  idle_view view;
  locked_owner owner;
  const vexa_bitmap lock = icon({200, 40, 40});
  const vexa_bitmap images[vexa_status_bar::kIcons] = {icon({10, 200, 30}), icon({20, 30, 200}), icon({200, 200, 30}),
                                                       icon({30, 200, 200}), icon({200, 30, 200})};
  const vexa_bitmap* icons[vexa_status_bar::kIcons] = {&images[0], &images[1], &images[2], &images[3], &images[4]};
  vexa_status_bar bar(view, owner);
  bar.set_font(monospace_font());
  bar.set_icon_images(&lock, icons);
  bar.on_resize(780, 21);
  bar.set_lag(87);
  bar.set_icons(1, 1, 1, 1, 1);
  bar.set_time_and_sky("11:42 pm", 1, 1, 0, 0, minute);
  vexa_bitmap bitmap(780, 21);
  for (auto _ : state) {
    bar.render(bitmap);
    benchmark::DoNotOptimize(bitmap.row(0));
  }
}
// Night (every star drawn), dawn (a glow) and noon.
BENCHMARK(BM_StatusBarRepaint)->Arg(0)->Arg(405)->Arg(720)->Unit(benchmark::kMicrosecond);

}  // namespace
