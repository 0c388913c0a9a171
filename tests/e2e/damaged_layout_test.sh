#!/usr/bin/env bash
# A program whose stored layout is damaged fails while its main window is
# built: no window is shown and it ends with exit code 217.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"
wait_for_exit
((exit_code == 217)) || fail "exit code $exit_code, expected 217"
grep -q "EReadError" "$work_dir/stderr" || fail "the failure was not reported: $(cat "$work_dir/stderr")"
echo "damaged layout ended the program with exit code 217"
