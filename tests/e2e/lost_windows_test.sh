#!/usr/bin/env bash
# Windows taken away by another X client: an error dialog destroyed or
# unmapped without an answer counts as Cancel, and a destroyed main window as
# a close; each ends the program with exit code 0 and nothing on standard
# error. A minimized dialog or main window is no lost window.
# $1: the program whose every click fails; $2: the helper that destroys or
# unmaps a window as another client.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

caption=$(basename "$1")
readonly caption

# Starts the program and opens its error dialog; sets window and dialog.
open_dialog() {
  start_program "$1"
  window=$(wait_for_window) || fail "no window appeared"
  xdotool windowactivate --sync "$window"
  sleep "$kSettleSeconds"
  send Tab Return
  dialog=$(wait_for_dialog "$caption")
}

start_display

for action in destroy unmap; do
  open_dialog "$1"
  "$2" "$action" "$dialog"
  expect_quiet_exit "the dialog's window taken away ($action)"
done

start_program "$1"
window=$(wait_for_window) || fail "no window appeared"
"$2" destroy "$window"
expect_quiet_exit "the main window destroyed"

# Minimizing is no loss: the dialog comes back and its OK returns to the
# window, which still minimizes and comes back, then closes with 0.
open_dialog "$1"
xdotool windowminimize --sync "$dialog"
sleep "$kSettleSeconds"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when its dialog was minimized"
xdotool windowactivate "$dialog"
answer_dialog "$caption" Return
xdotool windowminimize --sync "$window"
sleep "$kSettleSeconds"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended when its window was minimized"
xdotool windowactivate "$window"
wait_for_window >/dev/null || fail "the minimized window did not come back"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_quiet_exit "closing the window after minimizing"
echo "lost windows ended the program with 0; minimized ones were kept"
