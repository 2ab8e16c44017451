// CPU of opening the client's own key pair, which the first RPC connect of
// a session waits for on the user-interface thread.
#include <benchmark/benchmark.h>

#include "vexa_rpc/vexa_rpc_keys.h"

namespace {

void BM_ClientKeyLoad(benchmark::State& state) {
  for (auto _ : state) {
    vexa_rpc_keys keys;
    benchmark::DoNotOptimize(keys.client_key());
  }
}
BENCHMARK(BM_ClientKeyLoad)->Unit(benchmark::kMillisecond);

}  // namespace
