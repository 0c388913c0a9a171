#!/usr/bin/env bash
# Builds the fuzz targets (the two number conversions, the component stream
# and icon group readers) for AFL++ (g++'s coverage instrumentation, AFL++'s
# persistent driver; see cmake/CubeTargets.cmake) with the address and
# undefined-behaviour sanitizers in build/afl, then runs
# afl-fuzz on each target for SECONDS seconds, without a display.
# Exits non-zero when any target crashed or hung.
# Usage: scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(
  str_to_float_fuzz
  float_to_str_fuzz
  component_stream_fuzz
  icon_group_fuzz
)

seconds=${1:?usage: scripts/fuzz.sh SECONDS}
build=build/afl

CXX=g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCUBE_AFL=ON -DCUBE_SANITIZE=ON -DCUBE_BUILD_FUZZ=ON \
  -DCUBE_BUILD_TESTS=OFF -DCUBE_BUILD_GUI=ON -DCUBE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
  AFL_NO_AFFINITY=1
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

failed=0
for target in "${targets[@]}"; do
  findings=$build/findings/$target
  rm -rf "$findings"
  mkdir -p "$build/findings"
  dictionary=()
  if [[ -f fuzz/$target.dict ]]; then dictionary=(-x "fuzz/$target.dict"); fi
  echo "fuzzing $target for ${seconds}s"
  afl-fuzz -V "$seconds" -m none -t 1000 -i "fuzz/corpus/$target" -o "$findings" "${dictionary[@]}" \
    -- "$build/fuzz/$target" >"$findings.log" 2>&1 || {
    echo "afl-fuzz failed on $target; its log:"; tail -n 30 "$findings.log"; failed=1; continue; }
  crashes=$(find "$findings/default/crashes" -type f -name 'id:*' | wc -l)
  hangs=$(find "$findings/default/hangs" -type f -name 'id:*' | wc -l)
  execs=$(awk -F': *' '/^execs_done/ {print $2}' "$findings/default/fuzzer_stats")
  echo "$target: $execs runs, $crashes crashes, $hangs hangs (findings in $findings)"
  if ((crashes + hangs > 0)); then failed=1; fi
done
exit "$failed"
