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

# Coverage-guided fuzzing of the parsers, a minute each; fails on any crash.
scripts/fuzz.sh 60

ctest --test-dir build/test --output-on-failure -j "$jobs"
