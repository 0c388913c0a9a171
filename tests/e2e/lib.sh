# Shared by the end-to-end tests: a private X server with a window manager,
# the program started on it, and cleanup of every process they started.
# Sourced; the caller sets -euo pipefail.

readonly kSkip=77            # ctest's skip code: no X server to test with
readonly kWaitSeconds=20     # limit of every wait for a window or an exit
readonly kSettleSeconds=0.4  # lets the program handle what was sent
readonly kStartSeconds=10    # limit of one try at starting Xvfb and openbox
readonly kDisplayTries=3
readonly kButtonCentre=(229 109)  # client coordinates of Button1's centre

pids_to_kill=()
work_dir=$(mktemp -d)

cleanup() {
  local pid
  for pid in "${pids_to_kill[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids_to_kill[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# One try at a display: Xvfb on a display it picks itself, and openbox on it;
# exports DISPLAY and keeps both processes in display_pids (and in
# pids_to_kill, for the cleanup). Fails, with the
# reason in display_failure, when either does not come up within
# kStartSeconds or openbox ends.
try_display() {
  local display_file="$work_dir/display" waited=0
  rm -f "$display_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  display_pids=($!)
  pids_to_kill+=($!)
  until [[ -s "$display_file" ]]; do
    ((waited++ < kStartSeconds * 10)) || { display_failure="Xvfb did not start"; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$display_file")"
  openbox >"$work_dir/openbox.log" 2>&1 &
  display_pids+=($!)
  pids_to_kill+=($!)
  waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((waited++ < kStartSeconds * 10)) && kill -0 "${display_pids[1]}" 2>/dev/null ||
      { display_failure="openbox did not start: $(tr '\n' ' ' <"$work_dir/openbox.log")"; return 1; }
    sleep 0.1
  done
}

# Starts Xvfb and openbox; exports DISPLAY. On a busy machine one start in
# many fails (openbox never takes the display), so a failed try is ended and
# the pair started again, up to kDisplayTries times.
start_display() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v openbox >/dev/null || exit "$kSkip"
  export XDG_RUNTIME_DIR="$work_dir/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  local try pid
  for ((try = 1; try <= kDisplayTries; try++)); do
    try_display && return 0
    for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${display_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    echo "display try $try: $display_failure" >&2
  done
  fail "no display after $kDisplayTries tries"
}

# Starts the program; its output goes to files in the work directory.
start_program() {
  "$@" >"$work_dir/stdout" 2>"$work_dir/stderr" &
  program_pid=$!
  pids_to_kill+=("$program_pid")
}

# Prints the id of the program's visible window once it is mapped.
wait_for_window() {
  timeout "$kWaitSeconds" xdotool search --sync --all --onlyvisible --pid "$program_pid" --name '.' | head -n1
}

# Waits for the program to end and sets exit_code.
wait_for_exit() {
  sleep "$kWaitSeconds" &
  local timer=$! finished="" status=0
  wait -n -p finished "$program_pid" "$timer" || status=$?
  kill "$timer" 2>/dev/null || true
  [[ "$finished" == "$program_pid" ]] || fail "the program did not end"
  exit_code=$status
}

# Prints the first of the visible windows listed by "xdotool search $2..."
# whose property read by "xdotool $1" is exactly the last argument.
first_window_where() {
  local query=$1 wanted=${!#} id
  local search=("${@:2:$#-2}")
  for id in $(xdotool search --all --onlyvisible "${search[@]}" --name '.' 2>/dev/null); do
    if [[ "$(xdotool "$query" "$id" 2>/dev/null)" == "$wanted" ]]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# Runs "$@" every tenth of a second until it succeeds, for kWaitSeconds at
# the most; prints what it printed then.
poll() {
  local waited=0
  while ((waited++ < kWaitSeconds * 10)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Prints the id of the program's visible window whose title is exactly $1,
# once it is mapped. Titles are compared here: xdotool's own name search also
# matches a window whose title it cannot decode.
wait_for_titled_window() {
  poll first_window_where getwindowname --pid "$program_pid" "$1"
}

# Prints the id of the visible window that belongs to the process $1, once
# there is one, by the window's own record of its process.
window_of() {
  poll first_window_where getwindowpid "$1"
}

# Waits until the window $1 is no longer visible.
wait_until_hidden() {
  local waited=0
  while xdotool search --all --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null | grep -qx "$1"; do
    ((waited++ < kWaitSeconds * 10)) || fail "window $1 did not go away"
    sleep 0.1
  done
}

# Counts the program's visible windows.
count_visible_windows() {
  xdotool search --all --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null | wc -l
}

# Types keys into the active window and lets the program handle them.
send() {
  xdotool key --clearmodifiers --delay 60 "$@"
  sleep "$kSettleSeconds"
}

# Checks the number of clicks a click-logging program reported so far.
expect_clicks() {
  local clicks
  clicks=$(grep -c '^click$' "$work_dir/stdout" || true)
  ((clicks == $1)) || fail "$2: $clicks clicks in all, expected $1"
}

# Prints the id of the error dialog, titled $1, once it is visible.
wait_for_dialog() {
  local dialog
  dialog=$(wait_for_titled_window "$1") || fail "no dialog titled '$1' appeared"
  [[ -n "$dialog" ]] || fail "no dialog titled '$1' appeared"
  echo "$dialog"
}

# Waits for the dialog titled $1, answers it with the keys that follow, and
# waits until it has gone.
answer_dialog() {
  local dialog
  dialog=$(wait_for_dialog "$1")
  shift
  xdotool windowactivate --sync "$dialog" key --clearmodifiers "$@"
  wait_until_hidden "$dialog"
  sleep "$kSettleSeconds"
}

# Waits for the program to end with exit code 0 and nothing on stderr.
expect_quiet_exit() {
  wait_for_exit
  ((exit_code == 0)) || fail "$1: exit code $exit_code, expected 0"
  [[ ! -s "$work_dir/stderr" ]] || fail "$1: wrote to standard error: $(cat "$work_dir/stderr")"
}
