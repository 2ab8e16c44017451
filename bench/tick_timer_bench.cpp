// Cost of one 20 ms tick's advance of the tick timers, with as many running
// flashes and animations as a busy window might have. It must stay a small
// part of the tick.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/vexa_tick_timer.h"

namespace {

void count_firing(void* user, vexa_tick_timer*) { ++*static_cast<long*>(user); }

void BM_TickTimerAdvance(benchmark::State& state) {
  long firings = 0;
  std::vector<vexa_tick_timer*> timers;
  for (int i = 0; i < state.range(0); ++i) {
    timers.push_back(vexa_tick_timer::create(count_firing, &firings));
    timers.back()->start_unlimited(20 * (1 + i % 10));
  }
  for (auto _ : state) vexa_tick_timer::advance_all(20);
  benchmark::DoNotOptimize(firings);
  for (vexa_tick_timer* timer : timers) timer->delete_timer();
  vexa_tick_timer::advance_all(20);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickTimerAdvance)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
