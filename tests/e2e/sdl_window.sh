#!/usr/bin/env bash
# The program in a real window under Xvfb: it shows one window, never replaced by another, at
# twice 640 x 480 on a 1280 x 1024 desktop, PrintScreen saves what the window shows as an indexed
# 640 x 350 PNG (without the mouse cursor), it sleeps while it waits for a key, and SIGTERM
# ends it at once with code 0.
#   bash sdl_window.sh <brovik binary> <data folder>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <brovik binary> <data folder>"; exit 2; }
binary=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data"

e2e_watch_windows
e2e_start "$binary"
e2e_find_window
read -r width height < <(e2e_window_size)
[ "$width $height" = "1280 960" ] || e2e_fail "window opened at ${width}x$height, not 1280x960"

# Start-up ends with the machine picture, waiting for a key.
e2e_wait_idle 60
mapped=$(grep -vx watching "$e2e_mapped" | tr '\n' ' ')
[ "$mapped" = "$e2e_wid " ] || e2e_fail "windows shown: $mapped; the program's is $e2e_wid"
xdotool mousemove 1279 1023  # below the window: no cursor in the pictures

xdotool key --window "$e2e_wid" Print
e2e_wait_file "$e2e_wait_limit" brovik-0001.png
"$e2e_python" "$e2e_check" png brovik-0001.png || e2e_fail "bad screenshot"
# Once the program has drawn the window without the cursor.
e2e_window_shows window.ppm window brovik-0001.png || e2e_fail "window and screenshot differ"
# A second screenshot shows that the picture did not change meanwhile.
xdotool key --window "$e2e_wid" Print
e2e_wait_file "$e2e_wait_limit" brovik-0002.png
"$e2e_python" "$e2e_check" same brovik-0001.png brovik-0002.png || e2e_fail "the screen changed"
e2e_alive || e2e_fail "the program ended after PrintScreen"

e2e_check_sleeps_while_waiting
e2e_check_quits_on TERM
grep -q 'brovik-' "$e2e_dir/stdout.txt" && e2e_fail "PrintScreen reached the program's output"
echo "PASS"
