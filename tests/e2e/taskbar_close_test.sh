#!/usr/bin/env bash
# Closing from the taskbar, and two copies side by side: two copies started
# one after the other each show their own window; a close request from the
# taskbar to one of them, minimized, ends that one alone with exit code 0
# and no output, and the other goes on.
# $1: the program; $2: the helper that sends the taskbar's close request.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_display

start_program "$1"
first_pid=$program_pid
first=$(window_of "$first_pid") || fail "no window of the first copy appeared"
start_program "$1"
second_pid=$program_pid
second=$(window_of "$second_pid") || fail "no window of the second copy appeared"
[[ -n "$first" && -n "$second" && "$first" != "$second" ]] || fail "the copies share a window: $first $second"

program_pid=$first_pid
xdotool windowminimize --sync "$first"
sleep "$kSettleSeconds"
"$2" "$first"
expect_quiet_exit "a close request to the minimized first copy"
[[ ! -s "$work_dir/stdout" ]] || fail "wrote to standard output: $(cat "$work_dir/stdout")"

program_pid=$second_pid
kill -0 "$second_pid" 2>/dev/null || fail "the second copy ended with the first"
[[ "$(window_of "$second_pid")" == "$second" ]] || fail "the second copy lost its window"
"$2" "$second"
expect_quiet_exit "a close request to the second copy"
echo "two copies ran side by side; each ended by a taskbar close request with exit code 0"
