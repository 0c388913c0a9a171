#!/usr/bin/env bash
# Started with standard streams closed, the program still opens its window,
# a click that computes and writes to standard output leaves it working
# (no error dialog: the side is valid), and closing it
# ends the program with exit code 0: no stream shares its descriptor with
# the display connection. XDG_RUNTIME_DIR is unset so that the toolkit
# writes a warning to standard error while it starts.
# $1: the program that writes each click of its button to standard output.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_display

# Starts the program with the redirections named in $1 ("out", "err", "in").
start_with_closed() {
  local closed=$1
  case "$closed" in
    out) env -u XDG_RUNTIME_DIR "$program" >&- 2>"$work_dir/stderr" & ;;
    err) env -u XDG_RUNTIME_DIR "$program" >"$work_dir/stdout" 2>&- & ;;
    all) env -u XDG_RUNTIME_DIR "$program" <&- >&- 2>&- & ;;
  esac
  program_pid=$!
  pids_to_kill+=("$program_pid")
}

program=$1
for closed in err out all; do
  start_with_closed "$closed"
  window=$(wait_for_window) || fail "$closed closed: no window appeared"
  [[ -n "$window" ]] || fail "$closed closed: no window appeared"
  xdotool windowactivate --sync "$window"
  sleep "$kSettleSeconds"
  send 2 Tab Return
  if [[ "$closed" == err ]]; then expect_clicks 1 "Enter on Button1 with standard error closed"; fi
  kill -0 "$program_pid" 2>/dev/null || fail "$closed closed: the program ended after a click"
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  wait_for_exit
  ((exit_code == 0)) || fail "$closed closed: exit code $exit_code, expected 0"
done
echo "with standard streams closed the window opened, took a click and closed with exit code 0"
