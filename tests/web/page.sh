#!/usr/bin/env bash
# The page in headless Chromium against the desktop program: the desktop program's PrintScreen
# pictures after a few keys (under Xvfb, as the end-to-end scripts run it), then the page
# driven with the same keys by page_test.js, which compares its pictures with them.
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

# --- The page, served as `make web-run` serves it.
/usr/bin/python3 "$here/../../web/serve.py" "$page" 0 >"$e2e_dir/server.txt" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; e2e_cleanup' EXIT
address=""
for _ in $(seq 100); do
  address=$(grep -o 'http://[0-9.:]*/' "$e2e_dir/server.txt" || true)
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || e2e_fail "the page's server did not start"

status=0
NODE_PATH="$modules/node_modules" node "$here/page_test.js" "$address" "$e2e_dir" || status=$?
# BROVIK_WEB_PICTURES names a folder to keep the pictures in, to look at them.
if [ -n "${BROVIK_WEB_PICTURES:-}" ]; then
  mkdir -p "$BROVIK_WEB_PICTURES"
  cp "$e2e_dir"/*.png "$BROVIK_WEB_PICTURES"/
fi
[ $status -eq 0 ] || e2e_fail "the page test failed"
echo "PASS"
