#!/usr/bin/env bash
# A toolkit scale factor that cannot work (QT_SCALE_FACTOR not a positive
# number) is refused with a message and exit code 217 before any window
# exists, instead of a crash or a process without a window; a usable factor,
# and text the toolkit does not read as a number, leave a working window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_display

for factor in -1 -0.5 0 nan inf; do
  QT_SCALE_FACTOR=$factor start_program "$1"
  wait_for_exit
  ((exit_code == 217)) || fail "QT_SCALE_FACTOR=$factor: exit code $exit_code, expected 217"
  grep -q "cannot start: QT_SCALE_FACTOR=$factor is not a usable scale factor" "$work_dir/stderr" ||
    fail "QT_SCALE_FACTOR=$factor: no clear message: $(cat "$work_dir/stderr")"
done

for factor in 2 abc; do
  QT_SCALE_FACTOR=$factor start_program "$1"
  window=$(wait_for_window) || fail "QT_SCALE_FACTOR=$factor: no window appeared"
  [[ -n "$window" ]] || fail "QT_SCALE_FACTOR=$factor: no window appeared"
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  expect_quiet_exit "QT_SCALE_FACTOR=$factor"
done
echo "unusable scale factors were refused with exit code 217; usable ones left a working window"
