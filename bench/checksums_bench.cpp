/*
 * Measures the throughput of CRC-32 and SHA-256 on 64-byte, 4 KB and 1 MB inputs of a fixed byte
 * pattern, reporting bytes per second for each size.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/vexa_crc32.h"
#include "core/vexa_sha256.h"

namespace {

std::vector<uint8_t> input(size_t n) {
  std::vector<uint8_t> data(n);
  // The product is truncated to eight bits; for i = 2, 2 * 131 + 7 = 269 gives byte 13.
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 131 + 7);
  return data;
}

void bm_crc32(benchmark::State& state) {
  const auto data = input(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(crc32(data.data(), data.size()));
  // Iterations times input size gives the bytes hashed, from which the library reports throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void bm_sha256(benchmark::State& state) {
  const auto data = input(static_cast<size_t>(state.range(0)));
  uint8_t digest[32];
  for (auto _ : state) {
    // The one digest buffer is overwritten on every pass and handed to DoNotOptimize so the hash
    // is not dropped.
    sha256(data.data(), data.size(), digest);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(bm_crc32)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(bm_sha256)->Arg(64)->Arg(4096)->Arg(1 << 20);
