#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything with warnings as
# errors and runs every test. The last lines are CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/make-test-locales.sh

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBE_WERROR=ON -DCUBE_BUILD_TESTS=ON -DCUBE_BUILD_FUZZ=ON -DCUBE_BUILD_BENCH=ON
cmake --build build/test -j "$jobs"

# The number and fault tests again at each optimisation level: the code and
# unwind tables that carry a floating-point fault to its exception differ
# between them.
for level in O0 O1 O2 O3 Os; do
  cmake -S . -B "build/opt-$level" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-$level" \
    -DCUBE_WERROR=ON -DCUBE_BUILD_TESTS=ON -DCUBE_BUILD_GUI=OFF -DCUBE_BUILD_FUZZ=OFF -DCUBE_BUILD_BENCH=OFF
  cmake --build "build/opt-$level" -j "$jobs"
  ctest --test-dir "build/opt-$level" --output-on-failure -j "$jobs" -L numbers
done

# Every test but the end-to-end runs again under the address and
# undefined-behaviour sanitizers.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBE_WERROR=ON -DCUBE_SANITIZE=ON -DCUBE_BUILD_TESTS=ON -DCUBE_BUILD_FUZZ=ON -DCUBE_BUILD_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -LE e2e

# Coverage-guided fuzzing of the number conversions and of the readers of the
# stored layout and the icon group, a minute each; fails on any crash or hang.
scripts/fuzz.sh 60

ctest --test-dir build/test --output-on-failure -j "$jobs"
