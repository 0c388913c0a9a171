#!/usr/bin/env bash
# Builds the benchmarks in Release and prints each number conversion beside
# its C library counterpart: medians of interleaved repetitions and their
# ratio. Arguments go to every benchmark program (for example
# --benchmark_filter=largest or --benchmark_repetitions=30).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUBE_WERROR=ON \
  -DCUBE_BUILD_GUI=OFF -DCUBE_BUILD_TESTS=OFF -DCUBE_BUILD_FUZZ=OFF -DCUBE_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j 6 --target float_to_str_bench str_to_float_bench

build/bench/bench/float_to_str_bench "$@"
build/bench/bench/str_to_float_bench "$@"
