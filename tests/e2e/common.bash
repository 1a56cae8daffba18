# Shared steps of the end-to-end scripts: a private X server, a program started in a scratch
# folder, its window found and focused, its CPU use measured, its exit timed. Sourced, not run
# (ctest runs only the *.sh files here).

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_python=/usr/bin/python3
e2e_check="$e2e_here/display_check.py"

# Re-runs the calling script inside its own Xvfb, once.
e2e_in_xvfb() {
  if [ -z "${BROVIK_E2E_XVFB:-}" ]; then
    export BROVIK_E2E_XVFB=1
    # Key repeat off (a very long delay): a busy machine must not turn one press into two.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -ardelay 30000" bash "$0" "$@"
  fi
  # Reproducible drawing, no sound card needed.
  export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
  # quit::Now() leaves through exit() by design, and the X and D-Bus libraries keep what they
  # allocated until then; a leak report at that point says nothing and takes seconds.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

e2e_scratch() {
  e2e_dir=$(mktemp -d /tmp/brovik-e2e-XXXXXX)
  trap 'e2e_cleanup' EXIT
  cd "$e2e_dir"
}

# A scratch folder as above holding a copy of the data folder $1; with "fresh" as $2, without
# its settings file, as on a child's first start.
e2e_data_scratch() {
  e2e_scratch
  cp -r "$1"/. "$e2e_dir"/
  if [ "${2:-}" = fresh ]; then rm -f "$e2e_dir/zorb.cfg"; fi
}

e2e_cleanup() {
  if [ -n "${e2e_pid:-}" ] && e2e_alive; then
    kill -KILL "$e2e_pid" 2>/dev/null || true
  fi
  cd /
  rm -rf "$e2e_dir"
}

e2e_fail() {
  echo "FAIL: $*"
  echo "--- program's standard output"
  cat "$e2e_dir/stdout.txt" 2>/dev/null || true
  echo "--- program's standard error"
  cat "$e2e_dir/stderr.txt" 2>/dev/null || true
  exit 1
}

# Running, and not just a zombie waiting to be reaped.
e2e_alive() {
  local state
  state=$(awk '{print $3}' "/proc/$e2e_pid/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# Starts a program in the scratch folder, its output going to stdout.txt and stderr.txt.
e2e_start() {
  # Appending, so that a script may empty stdout.txt while the program writes to it. A
  # background job of a script starts with SIGINT ignored, and SDL then leaves it so: give the
  # program the signals a terminal would.
  env --default-signal=INT,TERM "$@" >>"$e2e_dir/stdout.txt" 2>>"$e2e_dir/stderr.txt" &
  e2e_pid=$!
}

# Sets e2e_wid to the program's window and focuses it; fails when the program ends first.
e2e_find_window() {
  e2e_wid=""
  for _ in $(seq 200); do
    e2e_alive || { wait "$e2e_pid" || true; e2e_fail "the program ended before its window opened"; }
    e2e_wid=$(xdotool search --name '^Brovik$' 2>/dev/null | head -1 || true)
    [ -n "$e2e_wid" ] && break
    sleep 0.1
  done
  [ -n "$e2e_wid" ] || e2e_fail "no window named Brovik within 20 s"
  # The window may be found before it is mapped; focusing it fails until then.
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$e2e_wid" 2>/dev/null && return 0
    e2e_alive || e2e_fail "the program ended before its window could be focused"
    sleep 0.1
  done
  e2e_fail "cannot focus the window"
}

# Window size as "W H".
e2e_window_size() {
  xdotool getwindowgeometry "$e2e_wid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

e2e_cpu_ticks() { awk '{print $14 + $15}' "/proc/$e2e_pid/stat"; }

# Waits until the program has used (almost) no CPU for half a second: it has settled.
e2e_wait_idle() {
  local limit=$1 before after
  for _ in $(seq $((limit * 2))); do
    e2e_alive || e2e_fail "the program ended while it should wait"
    before=$(e2e_cpu_ticks)
    sleep 0.5
    after=$(e2e_cpu_ticks)
    [ $((after - before)) -le 1 ] && return 0
  done
  e2e_fail "the program did not settle within $limit s"
}

# CPU use over 3 s while the program waits, in percent of one core; fails above 5 %.
e2e_check_idle_cpu() {
  local hz before after percent
  hz=$(getconf CLK_TCK)
  before=$(e2e_cpu_ticks)
  sleep 3
  e2e_alive || e2e_fail "the program ended while it should wait"
  after=$(e2e_cpu_ticks)
  percent=$(((after - before) * 100 / (3 * hz)))
  echo "idle CPU: $((after - before)) ticks in 3 s ($percent %)"
  [ "$percent" -lt 5 ] || e2e_fail "the program used $percent % CPU while waiting for input"
}

# Waits up to $1 s for a line matching $2 (an extended regex) in the program's stdout.
e2e_wait_output() {
  local limit=$1 pattern=$2
  for _ in $(seq $((limit * 20))); do
    grep -Eq "$pattern" "$e2e_dir/stdout.txt" && return 0
    e2e_alive || e2e_fail "the program ended while waiting for output /$pattern/"
    sleep 0.05
  done
  e2e_fail "no output /$pattern/ within $limit s"
}

# Waits up to $1 s for file $2 to appear.
e2e_wait_file() {
  for _ in $(seq $(($1 * 20))); do
    [ -f "$2" ] && return 0
    sleep 0.05
  done
  e2e_fail "$2 did not appear within $1 s"
}

# Checks that the program ends within $1 s of $2 (what ended it, for the report) with exit
# code 0.
e2e_check_ends() {
  local seconds=$1 after=$2 code=0
  for _ in $(seq $((seconds * 20))); do
    e2e_alive || break
    sleep 0.05
  done
  e2e_alive && e2e_fail "the program was still running $seconds s after $after"
  wait "$e2e_pid" || code=$?
  e2e_pid=""
  [ "$code" -eq 0 ] || e2e_fail "exit code $code after $after"
}

# Sends signal $1 and checks that the program ends within a second with exit code 0.
e2e_check_quits_on() {
  kill "-$1" "$e2e_pid"
  e2e_check_ends 1 "SIG$1"
  echo "SIG$1: the program ended within 1 s with exit code 0"
}

# Takes a picture of the window as PPM file $1.
e2e_window_picture() {
  import -window "$e2e_wid" -depth 8 "ppm:$1" || e2e_fail "cannot take a picture of the window"
}
