// Throughput of the in-house byte queue, hash map and pointer set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/vexa_data_queue.h"
#include "core/vexa_void_pointer_container.h"
#include "core/vexa_void_pointer_map.h"

namespace {

// Writes a chunk and reads it back, as a socket's queue sees steady traffic.
void BM_DataQueueWriteRead(benchmark::State& state) {
  const int chunk = static_cast<int>(state.range(0));
  std::vector<char> in(static_cast<size_t>(chunk), 'q');
  std::vector<char> out(static_cast<size_t>(chunk));
  vexa_data_queue queue(0);
  for (auto _ : state) {
    queue.add_block(in.data(), chunk);
    benchmark::DoNotOptimize(queue.read_block(out.data(), chunk));
  }
  // Only the chunk written counts per pass, not the matching read.
  state.SetBytesProcessed(state.iterations() * chunk);
}
BENCHMARK(BM_DataQueueWriteRead)->Arg(1024)->Arg(16 * 1024);

std::vector<std::string> numbered_keys(const char* prefix, int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

void BM_MapLookup(benchmark::State& state) {
  const bool hit = state.range(0) != 0;
  const int entries = 1000;
  // Misses use keys of the same length and form as stored ones, for example wind12 against rain12,
  // so hits and misses hash keys of equal size.
  const std::vector<std::string> stored = numbered_keys("sounds/ambient/wind", entries);
  const std::vector<std::string> missing = numbered_keys("sounds/ambient/rain", entries);
  vexa_void_pointer_map map;
  // Each key's own string is both key and value; stored is declared before the map, so its strings
  // outlive it.
  for (const std::string& key : stored) map.add(const_cast<char*>(key.c_str()), key.c_str());
  const std::vector<std::string>& sought = hit ? stored : missing;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.lookup(sought[i].c_str()));
    // Cycling through all 1000 keys keeps the lookups from repeating one key.
    if (++i == sought.size()) i = 0;
  }
  state.SetLabel(hit ? "hit" : "miss");
}
BENCHMARK(BM_MapLookup)->Arg(1)->Arg(0);

// A set of live objects that keeps changing: remove the oldest, add a new one.
void BM_ContainerChurn(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  vexa_void_pointer_container set;
  uintptr_t next = 1;
  // The pointers are plain numbers spaced 64 apart and are only stored, never dereferenced by this
  // code.
  auto pointer = [](uintptr_t n) { return reinterpret_cast<void*>(n * 64); };
  for (int i = 0; i < live; ++i) set.add(pointer(next++));
  for (auto _ : state) {
    // next - live is the oldest pointer still held: with live = 100 setup leaves next at 101, so
    // the first pass removes pointer(1) and adds pointer(101).
    set.remove(pointer(next - static_cast<uintptr_t>(live)));
    set.add(pointer(next++));
  }
}
BENCHMARK(BM_ContainerChurn)->Arg(100)->Arg(10000);

}  // namespace
