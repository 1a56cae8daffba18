#!/usr/bin/env bash
# The select-the-words exercise in the real program: Enter opens the number entry, 1 1 5 is
# typed and F (Form) opens the word grid below the digit window; clicks on one, hundred and
# fifteen form the number, the bear walks across the panel, a key ends the reward and the
# entry's screen is back as it was; Esc then returns to the machine.
#   bash select_words_flow.sh <brovik binary> <data folder>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <brovik binary> <data folder>"; exit 2; }
binary=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data" fresh

shots=0
# Takes a screenshot with PrintScreen once the program has settled; its name goes to $shot.
screenshot() {
  e2e_wait_idle 60
  shots=$((shots + 1))
  shot=$(printf 'brovik-%04d.png' "$shots")
  xdotool key --window "$e2e_wid" Print
  e2e_wait_file "$e2e_wait_limit" "$e2e_dir/$shot"
  if [ -n "${BROVIK_SCREENSHOT_DIR:-}" ]; then cp "$e2e_dir/$shot" "$BROVIK_SCREENSHOT_DIR/flow-$1.png"; fi
}

# Questions about screenshots, answered from their pixels.
ask() {
  "$e2e_python" - "$e2e_here" "$@" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
import display_check as d

what, args = sys.argv[2], sys.argv[3:]


def pixels(path):
    return d.read_png(path)[3]


if what == "colour":  # PNG X Y COLOUR: the pixel has that palette index
    p = pixels(args[0])
    x, y, c = map(int, args[1:])
    sys.exit(0 if p[y][x] == c else 1)
elif what == "has":  # PNG X1 Y1 X2 Y2 COLOUR: some pixel of the rectangle has the colour
    p = pixels(args[0])
    x1, y1, x2, y2, c = map(int, args[1:])
    sys.exit(0 if any(p[y][x] == c for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)) else 1)
elif what == "differ":  # A B X1 Y1 X2 Y2 MIN: at least MIN pixels of the rectangle differ
    a, b = pixels(args[0]), pixels(args[1])
    x1, y1, x2, y2, least = map(int, args[2:])
    n = sum(a[y][x] != b[y][x] for y in range(y1, y2 + 1) for x in range(x1, x2 + 1))
    print(n)
    sys.exit(0 if n >= least else 1)
elif what == "equal":  # A B X1 Y1 X2 Y2: the rectangle is the same in both
    a, b = pixels(args[0]), pixels(args[1])
    x1, y1, x2, y2 = map(int, args[2:])
    sys.exit(0 if all(a[y][x] == b[y][x] for y in range(y1, y2 + 1)
                      for x in range(x1, x2 + 1)) else 1)
sys.exit(2)
EOF
}

# Clicks at the centre of word cell $1 of the grid below panel top 186.
click_word() {
  local k=$1 c r sx sy wx wy width height
  c=$((k / 8))
  r=$((k % 8))
  local lefts=(317 395 478 560) rights=(395 478 560 635)
  sx=$(((lefts[c] + rights[c]) / 2))
  sy=$((186 + 11 + 20 * r))
  read -r width height < <(e2e_window_size)
  read -r wx wy < <("$e2e_python" "$e2e_check" centre "$width" "$height" "$sx" "$sy")
  xdotool mousemove --window "$e2e_wid" "$wx" "$wy" click 1
  # Releases not yet looked at add up to one at the last place: let the program take this one.
  e2e_wait_idle "$e2e_wait_limit"
}

e2e_start "$binary"
e2e_find_window
screenshot machine
machine=$shot

# One key at a time, each after the program has settled: the entry may discard keys that
# arrive while it draws or speaks.
xdotool key --window "$e2e_wid" Return
for digit in 1 1 5; do
  e2e_wait_idle "$e2e_wait_limit"
  xdotool key --window "$e2e_wid" "$digit"
done
screenshot entry
entry=$shot

xdotool key --window "$e2e_wid" f
screenshot grid
grid=$shot
ask colour "$grid" 100 300 11 || e2e_fail "no left panel after F"
ask colour "$grid" 380 196 5 || e2e_fail "no word grid after F"
ask has "$grid" 320 191 392 204 10 || e2e_fail "the first word is not highlighted"

click_word 0   # one
click_word 27  # hundred
click_word 14  # fifteen
# The bear walks (about 1.6 s) and waits at the end of the lower path (PrintScreen is the host's
# own key and does not end the reward): screenshots until it is there, then the checks one by one.
bear_waits() {
  ask has "$bear" 10 236 130 249 0 && ask differ "$grid" "$bear" 330 228 377 262 300 >/dev/null &&
    ask equal "$grid" "$bear" 10 250 57 262
}
for _ in $(seq 20); do
  sleep 1
  screenshot bear
  bear=$shot
  bear_waits && break
done
ask has "$bear" 10 236 130 249 0 || e2e_fail "no answer line"
ask differ "$grid" "$bear" 330 228 377 262 300 >/dev/null ||
  e2e_fail "no bear at the end of the walk"
ask equal "$grid" "$bear" 10 250 57 262 || e2e_fail "a bear was left at the start of the walk"

xdotool key --window "$e2e_wid" space
screenshot after
ask equal "$entry" "$shot" 0 0 639 349 || e2e_fail "the entry's screen is not back after the reward"

xdotool key --window "$e2e_wid" Escape
screenshot back
# The machine is back: the digit window empty, the labels, the signs and the controls as at the
# start (the text panel on the left is the main screen's to fill).
ask equal "$machine" "$shot" 0 0 639 168 || e2e_fail "the top of the machine is not back after Esc"
ask equal "$machine" "$shot" 372 169 639 349 || e2e_fail "the controls are not back after Esc"
e2e_check_quits_on TERM
echo "PASS"
