#!/usr/bin/env bash
# Without any window system the program says so and ends with exit code 217,
# rather than aborting.
set -euo pipefail
work_dir=$(mktemp -d)
trap 'rm -rf "$work_dir"' EXIT

code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work_dir" \
  timeout 20 "$1" >"$work_dir/stdout" 2>"$work_dir/stderr" || code=$?
if ((code != 217)); then
  echo "FAIL: exit code $code, expected 217" >&2
  cat "$work_dir/stderr" >&2
  exit 1
fi
grep -q "cannot start: no window system could be opened" "$work_dir/stderr" || {
  echo "FAIL: no clear message: $(cat "$work_dir/stderr")" >&2
  exit 1
}
echo "no display: clear message, exit code 217"
