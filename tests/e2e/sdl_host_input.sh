#!/usr/bin/env bash
# The SDL host alone (tests/host_demo, built beside the program) under Xvfb, driven by xdotool:
# key presses arrive as DOS key codes, once each; clicks at the centre of any screen pixel
# report exactly that pixel at several window sizes, and clicks in the bars report nothing;
# the window shows the frame pixel for pixel with the cursor drawn over it but never in
# screenshots; a timed wait ends early on input, never before; the audio stream advances at the
# device's rate; SIGINT inside a timed wait ends the program at once with code 0.
#   bash sdl_host_input.sh <brovik binary> <data folder>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <brovik binary> <data folder>"; exit 2; }
demo="$(dirname "$(realpath "$1")")/tests/host_demo"
source "$(dirname "$0")/common.bash"
e2e_in_xvfb "$@"
e2e_scratch
[ -x "$demo" ] || e2e_fail "$demo is not built (target host_demo of tests/CMakeLists.txt)"

# Lines of the program's output after "ready", without the audio report; none yet is no fault.
reports() {
  sed -n '/^ready$/,$p' "$e2e_dir/stdout.txt" | tail -n +2 |
    { grep -v '^position' || [ $? -eq 1 ]; }
}
reset_reports() { echo ready >"$e2e_dir/stdout.txt"; }
expect_reports() {
  local want=$1 got end=$((SECONDS + e2e_wait_limit))
  while :; do
    got=$(reports)
    [ "$got" = "$want" ] && return 0
    [ "$SECONDS" -lt "$end" ] || break
    sleep 0.05
  done
  e2e_fail "$(printf 'reports differ\n--- expected\n%s\n--- got\n%s' "$want" "$got")"
}

e2e_start "$demo"
e2e_find_window
e2e_wait_output "$e2e_wait_limit" '^ready$'

# Keys: one code per press (the keypad, Space and Shift+1 too, which bring text of their own);
# extended keys as 0 and a scan code; PrintScreen and Alt+Enter are the host's own and give
# nothing.
xdotool key --window "$e2e_wid" a shift+a ctrl+a F1 Up KP_7 Return shift+1 Escape BackSpace \
  Tab space F10 Delete
expect_reports "$(printf 'key %s\n' 97 65 1 0 59 0 72 55 13 33 27 8 9 32 0 68 0 83)"
reset_reports

# The cursor is drawn over the window, never into a screenshot (the pointer's move reaches the
# program before the key does).
read -r width height < <(e2e_window_size)
[ "$width $height" = "1280 960" ] || e2e_fail "window opened at ${width}x$height, not 1280x960"
xdotool mousemove --window "$e2e_wid" 400 300
xdotool key --window "$e2e_wid" Print
e2e_wait_file "$e2e_wait_limit" brovik-0001.png
"$e2e_python" "$e2e_check" pattern brovik-0001.png || e2e_fail "screenshot is not the frame"
e2e_window_shows cursor.ppm cursor brovik-0001.png 400 300 || e2e_fail "cursor"

# Clicks at pixel centres, at the opening size and at sizes with bars at the sides and at the
# top and bottom.
click_pixels() {
  local button=$1 name=$2 want="" x y wx wy
  shift 2
  reset_reports
  read -r width height < <(e2e_window_size)
  while [ $# -gt 0 ]; do
    x=$1 y=$2
    shift 2
    read -r wx wy < <("$e2e_python" "$e2e_check" centre "$width" "$height" "$x" "$y")
    xdotool mousemove --window "$e2e_wid" "$wx" "$wy" click "$button"
    want+="$name 1 $x $y"$'\n'
    expect_reports "${want%$'\n'}"
  done
}
pixels=(0 0 639 349 1 1 638 348 320 175 0 349 639 0 123 45 17 301)
click_pixels 1 left "${pixels[@]}"
click_pixels 3 right 0 0 639 349 77 88
for size in "1000 600" "600 900" "1001 733"; do  # all inside the 1280 x 1024 screen
  read -r w h <<<"$size"
  e2e_resize_window "$w" "$h"
  click_pixels 1 left "${pixels[@]}"
  xdotool mousemove 1279 1023  # off the window
  e2e_window_shows "window-$w.ppm" window brovik-0001.png || e2e_fail "display at $w x $h"
done
# In the bars (the 1001 x 733 window shows the screen in columns 12 to 988): nothing. A left and
# a right click on the screen follow, and their reports come after anything the bars gave.
xdotool mousemove --window "$e2e_wid" 5 366 click 1 mousemove --window "$e2e_wid" 995 366 click 3
read -r wx wy < <("$e2e_python" "$e2e_check" centre 1001 733 320 175)
read -r rx ry < <("$e2e_python" "$e2e_check" centre 1001 733 77 88)
xdotool mousemove --window "$e2e_wid" "$wx" "$wy" click 1 \
  mousemove --window "$e2e_wid" "$rx" "$ry" click 3
expect_reports "$(printf 'left 1 %s %s\n' "${pixels[@]}" 320 175)"$'\n'"right 1 77 88"

# A timed wait ends when a key arrives, and not before.
reset_reports
xdotool key --window "$e2e_wid" w
expect_reports "key 119"  # said just before the wait begins
sleep 0.5
grep -q '^waited ' "$e2e_dir/stdout.txt" && e2e_fail "the timed wait ended before any key came"
xdotool key --window "$e2e_wid" x
e2e_wait_output "$e2e_wait_limit" '^waited '
waited=$(sed -n 's/^waited //p' "$e2e_dir/stdout.txt")
# It was asked for 60 s.
[ "$waited" -lt 60000 ] || e2e_fail "the timed wait ran its course ($waited ms) despite the key"

# The stream position: the queued samples play, never faster than the device's 44100 a second
# (a busy machine may play them late), then silence counts on the clock at that rate.
xdotool key --window "$e2e_wid" p
e2e_wait_output "$e2e_wait_limit" '^positions end$'
"$e2e_python" - "$e2e_dir/stdout.txt" <<'EOF' || e2e_fail "audio stream position"
import sys
rows = [list(map(int, l.split()[1::2])) for l in open(sys.argv[1]) if l.startswith("position ")]
for a, b in zip(rows, rows[1:]):
    assert b[0] >= a[0], ("position went back", a, b)
assert rows[0][1] > 0, ("nothing queued", rows[0])
empty = [r for r in rows if r[1] == 0]
assert len(empty) >= 11 and rows[-1][1] == 0, ("the queue never stayed empty", rows[-12:])


def rate(a, b):
    return (b[0] - a[0]) * 1000 / (b[2] - a[2])


playing = rate(rows[0], empty[0])
silent = rate(empty[0], empty[-1])
assert playing < 60000, ("played faster than the device", playing)
assert 40000 < silent < 48000, ("silence on the clock", silent)
print("audio: played at %.0f samples a second, then silence at %.0f" % (playing, silent))
EOF

e2e_check_sleeps_while_waiting

# Alt+Enter switches full screen on and off and gives the program nothing.
reset_reports
xdotool key --window "$e2e_wid" alt+Return
sleep 0.5
xdotool key --window "$e2e_wid" alt+Return
sleep 0.5
xdotool key --window "$e2e_wid" k
expect_reports "key 107"

# Other keyboard layouts: the characters printed on the keys come through, once each. French:
# the digits are the shifted top row (the "2" key alone types é, which has no glyph: nothing),
# A and M lie where a US keyboard has Q and ";". German: Z and Y change places, Shift+7 types
# "/", Shift+2 '"'.
keyboard_layout() {
  setxkbmap -display "$DISPLAY" "$1" || e2e_fail "setxkbmap $1"
  sleep 0.5
}
# (No q: it ends the demo.)
reset_reports
keyboard_layout fr
xdotool key --window "$e2e_wid" shift+ampersand shift+eacute eacute shift+agrave a m y n \
  shift+y shift+n KP_3 Return
expect_reports "$(printf 'key %s\n' 49 50 48 97 109 121 110 89 78 51 13)"
reset_reports
keyboard_layout de
xdotool key --window "$e2e_wid" 1 shift+7 shift+2 z y shift+j shift+n F2 space
expect_reports "$(printf 'key %s\n' 49 47 34 122 121 74 78 0 60 32)"
keyboard_layout us

# SIGINT while the program sits in a long timed wait.
reset_reports
xdotool key --window "$e2e_wid" w
expect_reports "key 119"
sleep 0.5
e2e_check_quits_on INT
echo "PASS"
