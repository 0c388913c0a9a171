#!/usr/bin/env bash
# The roads to the button's click under a real window system: Enter on the
# button at its release, never in an edit or with a modifier, once however
# long it is held, nor when pressed elsewhere; Space; the mouse, and a press
# released outside; the focus kept across minimize and restore.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"
window=$(wait_for_window) || fail "no window appeared"
xdotool windowactivate --sync "$window"
sleep "$kSettleSeconds"

# A side length the click computes, so that no click ends in the error dialog.
send 2
send Return
expect_clicks 0 "Enter in Edit1"
send Tab Return
expect_clicks 1 "Enter on Button1"
send shift+Return ctrl+Return alt+Return
expect_clicks 1 "Enter with a modifier on Button1"
send space
expect_clicks 2 "Space on Button1"
xdotool keydown Return
sleep 1.5
xdotool keyup Return
sleep "$kSettleSeconds"
expect_clicks 3 "Enter held on Button1"
xdotool keydown space
sleep 1.5
xdotool keyup space
sleep "$kSettleSeconds"
expect_clicks 4 "Space held on Button1"
send Right Return
expect_clicks 4 "Enter in Edit2 after Right on Button1"
send shift+Tab Return
expect_clicks 5 "Enter on Button1 after Shift+Tab"
send Tab Tab
xdotool mousemove --window "$window" "${kButtonCentre[@]}" click 1
sleep "$kSettleSeconds"
expect_clicks 6 "mouse click on Button1"
xdotool mousemove --window "$window" "${kButtonCentre[@]}" mousedown 1 \
  mousemove --window "$window" 5 5 mouseup 1
sleep "$kSettleSeconds"
expect_clicks 6 "press on Button1 released outside"
send Left
xdotool keydown Return
send Tab
xdotool keyup Return
sleep "$kSettleSeconds"
expect_clicks 6 "Enter pressed in Edit1 and released on Button1"
send Return
expect_clicks 7 "Enter on Button1 reached by Tab"
send ctrl+Tab Escape F1 Return
expect_clicks 8 "Enter on Button1 after Ctrl+Tab, Esc and F1"
xdotool windowminimize --sync "$window"
xdotool windowactivate --sync "$window"
sleep "$kSettleSeconds"
send Return
expect_clicks 9 "Enter after minimize and restore: the focus is back on Button1"

xdotool windowactivate --sync "$window" key alt+F4
wait_for_exit
((exit_code == 0)) || fail "exit code $exit_code after the close request"
echo "every key and mouse road gave the expected clicks"
