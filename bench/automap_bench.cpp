// The automap's costs: a block read and its map drawn, one animation frame of
// the pane, and a burst of blocks arriving in one tick.
#include <benchmark/benchmark.h>

#include <string>

#include "automap/vexa_automap_renderer.h"
#include "automap/vexa_automap_terrain.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/null_automap_view.h"

namespace {

// Every room present, with roads, paths, symbols, walls, doors and open
// diagonals: the most a block can ask to be drawn.
std::string full_block(char move) {
  std::string b(1, move);
  for (int k = 0; k < 12; ++k) b += std::string("@D@B@C@D@@@") + "\n";
  for (int i = 0; i < 11; ++i) b += std::string("@@D@@B@@C@@@") + "\n";
  for (int k = 0; k < 24; ++k) b += std::string(k % 2 ? "@D@@B@C@@@D@" : "D@@C@@@B@D@@") + "\n";
  for (int i = 0; i < 11; ++i) {
    for (int j = 0; j < 11; ++j) {
      const char flags = "BDAHPBD"[(i + j) % 7];
      b += static_cast<char>('@' + (i + j) % 5);
      b += flags;
      b += static_cast<char>('A' + (i * 11 + j) % 60);
      b += '@';
    }
    b += "\n";
  }
  return b;
}

void set_table() {
  set_terrain_table({0x4c8a3c, 0x2e5e2a, 0x8a7a5a, 0x2a5a9a, 0x9a9a90}, {0, 0, 0, 0, 0}, {0, 0x1e3e1a, 0, 0, 0},
                    {0, 0, 0xb0a080, 0, 0});
}

void BM_ParseAndRebuild(benchmark::State& state) {
  set_table();
  null_automap_view view;
  vexa_automap_renderer map(view, static_cast<int>(state.range(0)));
  map.set_logged_in(true);
  const std::string block = full_block('B');
  for (auto _ : state) {
    map.display_socket_data(block.data(), block.size());
    benchmark::DoNotOptimize(map.map().pixel(1, 1));
  }
}
BENCHMARK(BM_ParseAndRebuild)->Arg(9)->Arg(41)->Unit(benchmark::kMicrosecond);

// One frame mid-slide with the arrows showing.
void BM_RenderFrame(benchmark::State& state) {
  set_table();
  null_automap_view view;
  vexa_automap_renderer map(view, static_cast<int>(state.range(0)));
  map.set_logged_in(true);
  const std::string block = full_block('F');
  map.display_socket_data(block.data(), block.size());
  map.animate();
  map.set_exits(0x55);
  map.mouse_enter();
  map.mouse_move(map.pane_size() / 2, 3);
  vexa_bitmap pane(map.pane_size(), map.pane_size());
  for (auto _ : state) {
    map.render(pane, fake_font());
    benchmark::DoNotOptimize(pane.pixel(1, 1));
  }
}
BENCHMARK(BM_RenderFrame)->Arg(9)->Arg(41)->Unit(benchmark::kMicrosecond);

// 100 blocks arrive during a slide in one tick: the cost of taking them in.
void BM_BurstOfBlocks(benchmark::State& state) {
  set_table();
  null_automap_view view;
  const std::string block = full_block('A');
  for (auto _ : state) {
    vexa_automap_renderer map(view, 9);
    map.set_logged_in(true);
    for (int i = 0; i < 100; ++i) map.queue_socket_data(block.data(), block.size());
    map.animate();
    benchmark::DoNotOptimize(map.queued());
  }
}
BENCHMARK(BM_BurstOfBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
