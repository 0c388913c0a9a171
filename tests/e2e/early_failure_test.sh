#!/usr/bin/env bash
# A failure before the application object exists is reported on standard
# output and, where a display is at hand, in the "Error" box; OK ends the
# program with exit code 217. Without a display only the report is written.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The report with its addresses written as ADDR, and the empty last line.
readonly kReport=$'An unhandled exception occurred at ADDR :\nEConvertError : early failure\n  ADDR\n\n'

check_report() {
  local report
  report=$(sed -E 's/\$[0-9A-F]{16}/ADDR/g' "$work_dir/stdout"; echo x)
  [[ "${report%x}" == "$kReport" ]] || fail "report is: $(cat "$work_dir/stdout")"
}

code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout "$kWaitSeconds" "$1" \
  >"$work_dir/stdout" 2>"$work_dir/stderr" || code=$?
((code == 217)) || fail "exit code $code without a display"
check_report

start_display
start_program "$1"
box=$(timeout "$kWaitSeconds" xdotool search --sync --all --onlyvisible --pid "$program_pid" --name '^Error$' |
  head -n1) || fail "no Error box appeared"
xdotool windowactivate --sync "$box" key Return
wait_for_exit
((exit_code == 217)) || fail "exit code $exit_code after OK"
check_report
echo "early failure reported, Error box answered, exit code 217"
