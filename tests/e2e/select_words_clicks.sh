#!/usr/bin/env bash
# A child's clicks on the select-the-words grid in the real window (tests/select_words_demo,
# built beside the program): every word cell is hit by a click at its centre and at its four
# edges — there the outermost window pixel that still shows the cell — at the window's 1x and
# 2x sizes; each click reaches the exercise as that screen pixel and moves the highlight to that
# cell. With BROVIK_SCREENSHOT_DIR set, pictures of the window at both sizes are kept there.
#   bash select_words_clicks.sh <brovik binary> <data folder>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <brovik binary> <data folder>"; exit 2; }
demo="$(dirname "$(realpath "$1")")/tests/select_words_demo"
data=$(realpath "$2")
source "$(dirname "$0")/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data" fresh
[ -x "$demo" ] || e2e_fail "$demo is not built (target select_words_demo of tests/CMakeLists.txt)"

e2e_start "$demo" 186
e2e_find_window
e2e_wait_output 60 '^ready$'

# "cell screen-x screen-y window-x window-y" for the centre and the edges of every cell, in a
# W x H window. A cell's own edges are its bottom and right lines and, where a neighbour owns
# its top or left line (shared lines go to the lower-numbered cell), the pixel inside it.
points() {
  "$e2e_python" - "$e2e_here" "$1" "$2" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
import display_check as d

w, h = int(sys.argv[2]), int(sys.argv[3])
vx, vy, vw, vh = d.viewport(w, h)


def shown(s, extent, screen_extent):
    return [o for o in range(extent) if d.screen_coordinate(o, extent, screen_extent) == s]


pick = {"first": lambda l: l[0], "last": lambda l: l[-1], "mid": lambda l: (l[0] + l[-1]) // 2}
top = 186
lefts, rights = [317, 395, 478, 560], [395, 478, 560, 635]
for k in range(32):
    c, r = divmod(k, 8)
    x1, x2, y1, y2 = lefts[c], rights[c], top + 1 + 20 * r, top + 21 + 20 * r
    left = x1 if c == 0 else x1 + 1
    upper = y1 if r == 0 else y1 + 1
    cx, cy = (x1 + x2) // 2, (y1 + y2) // 2
    for sx, sy, px, py in ((cx, cy, "mid", "mid"), (left, cy, "first", "mid"),
                           (x2, cy, "last", "mid"), (cx, upper, "mid", "first"),
                           (cx, y2, "mid", "last")):
        print(k, sx, sy, vx + pick[px](shown(sx, vw, d.SCREEN_W)),
              vy + pick[py](shown(sy, vh, d.SCREEN_H)))
EOF
}

# Clicks at window pixel ($3, $4) and expects the release at screen pixel ($1, $2) and the
# highlight on cell $5.
click_cell() {
  local want got end=$((SECONDS + e2e_wait_limit))
  : >"$e2e_dir/stdout.txt"
  xdotool mousemove --window "$e2e_wid" "$3" "$4" click 1
  want=$(printf 'release L %s %s\nhighlight %s' "$1" "$2" "$5")
  while :; do
    got=$(<"$e2e_dir/stdout.txt")
    [ "$got" = "$want" ] && return 0
    [[ $got == *highlight* ]] && break
    [ "$SECONDS" -lt "$end" ] || break
    sleep 0.02
  done
  e2e_fail "$(printf 'click at window (%s, %s)\n--- expected\n%s\n--- got\n%s' "$3" "$4" "$want" "$got")"
}

clicks=0
for size in "640 480" "1280 960"; do
  read -r w h <<<"$size"
  e2e_resize_window "$w" "$h"
  while read -r cell sx sy wx wy; do
    click_cell "$sx" "$sy" "$wx" "$wy" "$cell"
    clicks=$((clicks + 1))
  done < <(points "$w" "$h")
  xdotool mousemove 1279 1023  # off the window
  sleep 0.3
  if [ -n "${BROVIK_SCREENSHOT_DIR:-}" ]; then
    e2e_window_picture "$BROVIK_SCREENSHOT_DIR/select_words_window_${w}.ppm"
  fi
  # Esc leaves; the demo starts the exercise again for the next size.
  : >"$e2e_dir/stdout.txt"
  xdotool key --window "$e2e_wid" Escape
  e2e_wait_output "$e2e_wait_limit" '^left$'
done
echo "$clicks clicks, every one on its cell"
e2e_check_quits_on TERM
echo "PASS"
