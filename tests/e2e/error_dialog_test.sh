#!/usr/bin/env bash
# The error dialog under a real window system, raised by a failing click of
# the button: its caption is the executable's name; OK (Enter or Space)
# returns to a window that still works, and the program then closes with
# exit code 0; Esc and Alt+F4 on the dialog end the program at once with
# exit code 0, without a word on standard error.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

caption=$(basename "$1")
readonly caption

start_display

# OK, three times, and the window goes on working.
start_program "$1"
window=$(wait_for_window) || fail "no window appeared"
xdotool windowactivate --sync "$window"
sleep "$kSettleSeconds"
send Tab Return
expect_clicks 1 "Enter on Button1"
answer_dialog "$caption" Return
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after OK"
((($(count_visible_windows)) == 1)) || fail "after OK the program shows $(count_visible_windows) windows"
send Return
expect_clicks 2 "Enter on Button1 after OK: the focus is back on the button"
answer_dialog "$caption" space
send Tab Return
expect_clicks 2 "Enter in Edit2: Tab moved the focus on"
send shift+Tab Return
expect_clicks 3 "Enter on Button1 after Shift+Tab"
answer_dialog "$caption" Return
xdotool windowactivate --sync "$window" key alt+F4
expect_quiet_exit "closing the window after OK"

# Esc on the dialog raised by a mouse click.
start_program "$1"
window=$(wait_for_window) || fail "no window appeared"
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" "${kButtonCentre[@]}" click 1
answer_dialog "$caption" Escape
expect_quiet_exit "Esc"
expect_clicks 1 "mouse click on Button1"

# Alt+F4 on the dialog: the window manager's close request.
start_program "$1"
window=$(wait_for_window) || fail "no window appeared"
xdotool windowactivate --sync "$window"
send Tab space
answer_dialog "$caption" alt+F4
expect_quiet_exit "Alt+F4 on the dialog"
echo "the error dialog: OK went back to a working window; Esc and Alt+F4 ended the program with 0"
