#!/usr/bin/env bash
# Closing the window, as a window manager asks it to, ends the program with code 0 — also while
# it waits at the quit prompt, without an answer — and the settings it keeps are intact. Its
# standard output is written out as it goes.
#   bash window_close.sh <brovik binary> <data folder>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <brovik binary> <data folder>"; exit 2; }
binary=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data" fresh

e2e_start "$binary"
e2e_find_window
e2e_wait_idle 60
# What the program printed is out at once, not held in a buffer until it ends.
grep -q 'Please Wait\.\.\.' "$e2e_dir/stdout.txt" ||
  e2e_fail "\"Please Wait...\" has not reached standard output while the program runs"
# Esc opens the quit prompt, which waits for an answer; the close must not wait for it.
xdotool key --window "$e2e_wid" Escape
e2e_wait_idle "$e2e_wait_limit"  # the prompt is up
e2e_alive || e2e_fail "the program ended on Esc alone"
"$e2e_python" "$here/close_window.py" "$e2e_wid"
e2e_check_ends "$e2e_end_limit" "its window was closed"
# The settings file the start created is whole: 13 bytes, the defaults.
[ "$(od -An -tx1 "$e2e_dir/zorb.cfg" | tr -d ' \n')" = "33000031330031003700005900" ] ||
  e2e_fail "zorb.cfg is not the 13 default bytes"
left=$(ls "$e2e_dir")
grep -q '\.tmp$' <<<"$left" && e2e_fail "a temporary file was left behind: $left"
echo "PASS"
