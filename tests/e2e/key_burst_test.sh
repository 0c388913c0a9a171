#!/usr/bin/env bash
# A burst of Enter presses on a button whose click fails, sent with no delay
# between keys: every dialog's answer is the first button the user chose,
# so OK never turns into Cancel on the keys queued behind it. After the burst
# the program is alive with at most one dialog open; OK on that dialog leaves
# a window whose button still works, and Esc then ends the program with 0.
# $1: the program whose every click is logged and then fails.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

readonly kBurstLength=300

caption=$(basename "$1")
readonly caption

count_clicks() { grep -c '^click$' "$work_dir/stdout" || true; }

# Prints the ids of the program's visible windows titled $1.
windows_titled() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]] && echo "$id"
  done
  return 0
}

# Waits until the program has handled the burst: the clicks and the open
# dialogs stay the same for several polls in a row.
wait_until_settled() {
  local state previous="" same=0 waited=0
  while ((same < 5)); do
    ((waited++ < kWaitSeconds * 10)) || fail "the program did not settle after the burst"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the burst"
    state="$(count_clicks) $(windows_titled "$caption" | wc -l)"
    if [[ "$state" == "$previous" ]]; then ((same += 1)); else same=0; fi
    previous=$state
    sleep 0.2
  done
}

start_display
start_program "$1"
window=$(wait_for_window) || fail "no window appeared"
xdotool windowactivate --sync "$window"
sleep "$kSettleSeconds"
send Tab

burst=()
for ((i = 0; i < kBurstLength; i++)); do burst+=(Return); done
xdotool key --delay 0 "${burst[@]}"
wait_until_settled

dialogs=$(windows_titled "$caption" | wc -l)
((dialogs <= 1)) || fail "$dialogs dialogs open after the burst"
((dialogs == 0)) || answer_dialog "$caption" Return
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after OK"

clicks=$(count_clicks)
((clicks >= 1)) || fail "the burst clicked nothing"
xdotool windowactivate --sync "$window"
send Return
expect_clicks $((clicks + 1)) "Enter on Button1 after the burst"
answer_dialog "$caption" Escape
expect_quiet_exit "Esc after the burst"
echo "a burst of $kBurstLength Enter presses gave $clicks clicks; the program stayed alive and the window worked"
