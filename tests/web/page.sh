#!/usr/bin/env bash
# The page in headless Chromium and Firefox ESR against the desktop program: the desktop
# program's PrintScreen pictures after a few keys (under Xvfb, as the end-to-end scripts run
# it), then the page driven with the same keys by page_test.js, which compares its pictures
# with them and serves the page itself.
#   bash page.sh <brovik binary> <data folder> <page folder> <folder holding node_modules>
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 <brovik binary> <data folder> <page folder> <node modules folder>"; exit 2; }
binary=$(realpath "$1")
data=$(realpath "$2")
page=$(realpath "$3")
modules=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$page/index.html" ] || { echo "FAIL: no page in $page (make web builds it)"; exit 1; }
source "$here/../e2e/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data" fresh

# --- The desktop program's pictures.
e2e_start "$binary"
e2e_find_window
e2e_wait_idle 60
send() { xdotool key --window "$e2e_wid" --delay 150 "$@"; e2e_wait_idle 10; }
# Each picture is moved away, so the program's next one takes the first name again.
shot() {
  send Print
  e2e_wait_file 10 brovik-0001.png
  mv brovik-0001.png "desktop-$1.png"
}
shot main
send Return 7
shot seven
send 0 3 4 1 2
shot number
send w
shot words
send x
send F10
shot options
kill -KILL "$e2e_pid"
wait "$e2e_pid" 2>/dev/null || true
e2e_pid=""

# --- The page, in each browser (BROVIK_WEB_BROWSERS, default both), case by case.
status=0
# shellcheck disable=SC2086
NODE_PATH="$modules/node_modules" node "$here/page_test.js" "$page" "$e2e_dir" ${BROVIK_WEB_BROWSERS:-} || status=$?
# BROVIK_WEB_PICTURES names a folder to keep the pictures in, to look at them.
if [ -n "${BROVIK_WEB_PICTURES:-}" ]; then
  mkdir -p "$BROVIK_WEB_PICTURES"
  cp "$e2e_dir"/*.png "$BROVIK_WEB_PICTURES"/
fi
[ $status -eq 0 ] || e2e_fail "the page test failed"
echo "PASS"
