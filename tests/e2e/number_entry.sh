#!/usr/bin/env bash
# A number typed into the machine in a real window: Enter opens the entry, 1 2 3 fill the
# digit cells, S says it and W writes "one hundred twenty three" in the words box, which a
# screenshot shows; X puts the entry away, and quitting ends the program with code 0.
#   bash number_entry.sh <brovik binary> <data folder>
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
xdotool mousemove 1279 1023  # below the window: no cursor in the pictures

# One key at a time, each after the program has settled: it drops keys typed while it speaks,
# and it settles only once the speech has ended.
press() {
  xdotool key --window "$e2e_wid" "$1"
  e2e_wait_idle "$e2e_wait_limit"
}
press Return
press 1
press 2
press 3
press s
press w
press Print
e2e_wait_file "$e2e_wait_limit" brovik-0001.png
"$e2e_python" "$here/entry_check.py" written brovik-0001.png 3 || e2e_fail "the written number"
press x
press Print
e2e_wait_file "$e2e_wait_limit" brovik-0002.png
"$e2e_python" "$here/entry_check.py" cleared brovik-0002.png || e2e_fail "after the entry"

# Esc, then Y at the quit prompt; shutdown waits for the Space Bar.
press Escape
press y
e2e_wait_output "$e2e_wait_limit" 'Space Bar'
xdotool key --window "$e2e_wid" space
e2e_check_ends "$e2e_end_limit" "the Space Bar"
echo "PASS"
