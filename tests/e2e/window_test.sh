#!/usr/bin/env bash
# The program's window under a real window manager: its title, its frame at
# (275, 250) with a 456 x 240 client area, minimize and restore, and a close
# request that ends the program with exit code 0 and no output; its icon.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_display
start_program "$1"
window=$(wait_for_window) || fail "no window appeared"
[[ -n "$window" ]] || fail "no window appeared"

visible=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '.' | wc -l)
((visible == 1)) || fail "$visible visible windows, expected one"

title=$(xdotool getwindowname "$window")
[[ "$title" == "Объем куба" ]] || fail "title is '$title'"

info=$(xwininfo -id "$window")
client_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
client_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
read -r frame_left _ frame_top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
((width == 456 && height == 240)) || fail "client area is ${width}x${height}"
((client_x - frame_left == 275 && client_y - frame_top == 250)) ||
  fail "frame top-left is $((client_x - frame_left)),$((client_y - frame_top))"

# The taskbar's icon: the images of the icon group chosen for the small and
# the large icon size.
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9 x]*)' | tr '\n' ' ')
[[ "$icons" == "Icon (16 x 16) Icon (32 x 32) " ]] || fail "window icons are: $icons"

xdotool windowminimize --sync "$window"
xdotool windowactivate --sync "$window"

xdotool windowactivate --sync "$window" key alt+F4
wait_for_exit
((exit_code == 0)) || fail "exit code $exit_code after the close request"
[[ ! -s "$work_dir/stdout" ]] || fail "wrote to standard output: $(cat "$work_dir/stdout")"
echo "window placed and titled, closed with exit code 0"
