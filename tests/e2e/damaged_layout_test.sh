#!/usr/bin/env bash
# A program whose stored layout is damaged fails while its main window is
# built: the error dialog appears with no main window behind it; OK ends the
# program with exit code 217, Esc with 0; no report is written.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

caption=$(basename "$1")
readonly caption

# Answers the dialog with the key given; sets exit_code.
run_and_answer() {
  start_program "$1"
  local dialog
  dialog=$(wait_for_dialog "$caption")
  local visible
  visible=$(count_visible_windows)
  ((visible == 1)) || fail "$visible visible windows, expected the dialog alone"
  xdotool windowactivate --sync "$dialog" key --clearmodifiers "$2"
  wait_for_exit
  [[ ! -s "$work_dir/stdout" && ! -s "$work_dir/stderr" ]] ||
    fail "wrote a report: $(cat "$work_dir/stdout" "$work_dir/stderr")"
}

start_display
run_and_answer "$1" Return
((exit_code == 217)) || fail "exit code $exit_code after OK, expected 217"
run_and_answer "$1" Escape
((exit_code == 0)) || fail "exit code $exit_code after Esc, expected 0"
echo "damaged layout showed the error dialog; OK ended with 217, Esc with 0"
