#!/usr/bin/env bash
# The options screen in a real window under Xvfb: F10, new values typed, Enter through the
# fields; the settings file holds them once the program has ended through its quit prompt.
#   bash options_screen.sh <brovik binary> <data folder>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <brovik binary> <data folder>"; exit 2; }
binary=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data" fresh

e2e_start "$binary"
e2e_find_window
e2e_wait_idle 60
[ -f zorb.cfg ] || e2e_fail "no zorb.cfg after start-up"
[ "$(od -An -tx1 zorb.cfg | tr -s ' \n' ' ')" = " 33 00 00 31 33 00 31 00 37 00 00 59 00 " ] ||
  e2e_fail "zorb.cfg does not hold the defaults: $(od -An -tx1 zorb.cfg)"

# Minimum 5, maximum 9, the speaker kept, level 12, speech off.
send() { xdotool key --window "$e2e_wid" --delay 150 "$@"; e2e_wait_idle "$e2e_wait_limit"; }
send F10
send 5 Return
send 9 space Return
send Return
send 1 2 Return
send n Return
e2e_alive || e2e_fail "the program ended after the options screen"

send Escape
xdotool key --window "$e2e_wid" y
# The exit text waits for a Space; after it the program ends, so no waiting for it to settle.
e2e_wait_output "$e2e_wait_limit" "Press the Space Bar"
xdotool key --window "$e2e_wid" space
e2e_check_ends "$e2e_end_limit" "the Space Bar"

stored=$(od -An -tx1 zorb.cfg | tr -s ' \n' ' ')
# "5 ", "9 ", "1", "12", "N", each followed by its NUL and what the slot held before.
[ "$stored" = " 35 20 00 39 20 00 31 00 31 32 00 4e 00 " ] || e2e_fail "zorb.cfg holds$stored"
echo "PASS"
