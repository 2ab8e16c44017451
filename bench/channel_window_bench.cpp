// Repaint of the channel window's tab strip, one page of twelve channels at
// the width of a wide main window: the target is at most 0.2 ms a repaint.
// "Repaint" is the steady case (images ready); "Rebuild" is the first
// repaint after a theme change, when every tab image is drawn again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_channel_window.h"
#include "display/vexa_channel_window_host.h"
#include "tests/support/null_textctrl_view.h"

namespace {

class quiet_host : public vexa_channel_window_host {
 public:
  vexa_channel_display* create_display(const char*, const char*) override {
    displays_.push_back(std::make_unique<vexa_channel_display>(view_));
    return displays_.back().get();
  }
  void destroy_display(vexa_channel_display&) override {}
  void place_display(vexa_channel_display&, int, int, int, int) override {}
  void show_display(vexa_channel_display&, bool) override {}
  void update_display(vexa_channel_display&) override {}
  void place_tab_strip(int, int, int, int) override {}
  void show_tab_strip(bool) override {}
  void request_repaint() override {}

 private:
  null_textctrl_view view_;
  std::vector<std::unique_ptr<vexa_channel_display>> displays_;
};

constexpr int kWidth = 1600;

void twelve_channels(vexa_channel_window& channels) {
  channels.set_font(&monospace_font());
  channels.set_region(0, 0, kWidth, 200);
  for (int i = 0; i < 11; ++i) {
    const std::string name = "channel" + std::to_string(i);
    channels.display_tilde_text(name.c_str(), "\nhello", 6);
  }
}

void BM_ChannelTabsRepaint(benchmark::State& state) {
  quiet_host host;
  vexa_channel_window channels(host);
  twelve_channels(channels);
  vexa_bitmap strip(kWidth, channels.tab_height() + 1);
  channels.render(strip);
  for (auto _ : state) {
    channels.render(strip);
    benchmark::DoNotOptimize(strip.row(1));
  }
}
BENCHMARK(BM_ChannelTabsRepaint)->Unit(benchmark::kMicrosecond);

void BM_ChannelTabsRebuild(benchmark::State& state) {
  quiet_host host;
  vexa_channel_window channels(host);
  twelve_channels(channels);
  vexa_bitmap strip(kWidth, channels.tab_height() + 1);
  for (auto _ : state) {
    channels.theme_changed();
    channels.render(strip);
    benchmark::DoNotOptimize(strip.row(1));
  }
}
BENCHMARK(BM_ChannelTabsRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
