#!/usr/bin/env bash
# The program as a user meets it: a side typed into the input field and the
# button pressed with the keyboard shows the volume, read back through the
# clipboard from the result field; a side with a comma in a German locale;
# text that is no number and a cube beyond the range end in the error dialog,
# whose OK returns to the window and whose Esc ends the program with 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

command -v xclip >/dev/null || exit "$kSkip"
caption=$(basename "$1")
readonly caption

# Starts the program in the locale $1 and waits for its window.
start_in_locale() {
  LC_ALL=$1 start_program "$2"
  window=$(wait_for_window) || fail "no window appeared"
  xdotool windowactivate --sync "$window"
  sleep "$kSettleSeconds"
}

# Types the side $1 into the input field and presses the button with Enter.
compute() {
  xdotool type --delay 40 "$1"
  send Tab Return
}

# The result field's text: Tab into it selects it all, Ctrl+C copies it;
# Shift+Tab goes back to the button.
expect_result() {
  send Tab ctrl+c
  local shown
  shown=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ "$shown" == "$1" ]] || fail "$2: the result field shows '$shown', expected '$1'"
  send shift+Tab
}

start_display

start_in_locale C.UTF-8 "$1"
compute 1.5
expect_result 3.375 "side 1.5"
send shift+Tab ctrl+a
compute 7359.12
expect_result 398545265354.07 "side 7359.12"
send shift+Tab ctrl+a
compute 5.643803094122362e102
answer_dialog "$caption" Return
expect_result 398545265354.07 "after an overflow"
xdotool windowactivate --sync "$window" key alt+F4
expect_quiet_exit "closing the window"

start_in_locale de_DE.UTF-8 "$1"
compute 1,5
expect_result 3,375 "side 1,5 in a German locale"
send shift+Tab ctrl+a
compute abc
answer_dialog "$caption" Escape
expect_quiet_exit "Esc on the dialog"
