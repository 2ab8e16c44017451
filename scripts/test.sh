#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal build,
# the fuzz targets for a fixed number of runs, then the headless tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The real peers of the tests (TinyMUX, stunnel, openssl, protoc, oggdec,
# the freedesktop sound theme and speech-dispatcher with its espeak-ng
# module) are installed now: a test that misses one fails instead of skipping.
export TOLVIK_REQUIRE_PROGRAMS=1
jobs=$(nproc)

cmake -S . -B build -DTOLVIK_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The fuzz targets, each for a fixed number of runs on its seed corpus,
# under AddressSanitizer and UndefinedBehaviorSanitizer.
if compgen -G "fuzz/*.cpp" >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVIK_FUZZ=ON \
    -DTOLVIK_SANITIZE=ON -DTOLVIK_TESTS=OFF -DTOLVIK_BENCH=OFF >/dev/null
  # Only the fuzz targets: the window and the tools are no fuzzer's input.
  mapfile -t fuzz_targets < <(basename -s .cpp fuzz/*.cpp)
  cmake --build build-fuzz -j"$jobs" --target "${fuzz_targets[@]}"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
    echo "fuzz: $name"
    if ! "build-fuzz/fuzz/$name" -runs="${TOLVIK_FUZZ_RUNS:-20000}" -rss_limit_mb=2048 -malloc_limit_mb=64 \
         "$corpus" >"$corpus.log" 2>&1; then
      tail -n 60 "$corpus.log"
      echo "fuzz: $name FAILED"
      exit 1
    fi
    tail -n 1 "$corpus.log"
    rm -rf "$corpus" "$corpus.log"
  done
fi

# Last, so that its summary closes the run.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVIK_SANITIZE=ON -DTOLVIK_WERROR=ON -DTOLVIK_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j"$jobs"
