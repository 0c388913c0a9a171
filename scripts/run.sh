#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCUBE_BUILD_TESTS=OFF -DCUBE_BUILD_FUZZ=OFF
cmake --build build/release --target cube-volume
exec build/release/src/app/cube-volume
