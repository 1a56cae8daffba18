# Shared steps of the end-to-end scripts: a private X server, a program started in a scratch
# folder, its window found and focused, its waiting watched, its exit timed. Sourced, not run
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
  if [ -n "${e2e_watch_pid:-}" ]; then kill "$e2e_watch_pid" 2>/dev/null || true; fi
  cd /
  rm -rf "$e2e_dir"
}

e2e_fail() {
  echo "FAIL: $*"
  e2e_program_output
  exit 1
}

e2e_program_output() {
  [ -n "${e2e_dir:-}" ] || return 0
  echo "--- program's standard output"
  cat "$e2e_dir/stdout.txt" 2>/dev/null || true
  echo "--- program's standard error"
  cat "$e2e_dir/stderr.txt" 2>/dev/null || true
}

# A failing command reports itself, with what the program printed.
source "$(dirname "${BASH_SOURCE[0]}")/error_trap.bash"
error_trap_extra() { e2e_program_output; }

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

# Sets e2e_wid to the program's window and focuses it; fails when the program ends first. Only a
# mapped window counts, found afresh on every try: one found earlier may have been replaced.
e2e_find_window() {
  local said="" end=$((SECONDS + 60))
  e2e_wid=""
  while [ "$SECONDS" -lt "$end" ]; do
    e2e_alive || {
      wait "$e2e_pid" || true
      e2e_fail "the program ended before its window opened ($(e2e_x_server_state))"
    }
    e2e_wid=$(xdotool search --onlyvisible --name '^Brovik$' 2>/dev/null | head -1 || true)
    if [ -n "$e2e_wid" ]; then
      said=$(xdotool windowfocus --sync "$e2e_wid" 2>&1) && return 0
    fi
    sleep 0.1
  done
  [ -n "$e2e_wid" ] || e2e_fail "no window named Brovik shown within 60 s"
  e2e_fail "cannot focus the window: $said"
}

# Whether the X server answers a new client now: when the program finds no display, the fault
# may be the server's or the way there.
e2e_x_server_state() {
  local said
  if said=$(xdotool getdisplaygeometry 2>&1); then
    echo "the X server $DISPLAY answers another client: screen $said"
  else
    echo "the X server $DISPLAY does not answer another client either: $said"
  fi
}

# Starts window_watch.py in the background: e2e_mapped then names a file that lists every window
# mapped from now on.
e2e_watch_windows() {
  e2e_mapped=$e2e_dir/mapped.txt
  "$e2e_python" "$e2e_here/window_watch.py" >"$e2e_mapped" 2>&1 &
  e2e_watch_pid=$!
  local end=$((SECONDS + e2e_wait_limit))
  while [ "$SECONDS" -lt "$end" ]; do
    grep -qx watching "$e2e_mapped" && return 0
    sleep 0.05
  done
  e2e_fail "window_watch.py did not start: $(cat "$e2e_mapped")"
}

# Window size as "W H".
e2e_window_size() {
  xdotool getwindowgeometry "$e2e_wid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# The program's main thread as the scheduler sees it: e2e_main_state (S asleep in the kernel,
# R on a CPU or waiting for one, D waiting for a device), e2e_main_sleeps (the times it went to
# sleep: its voluntary context switches) and e2e_main_preempted (the times it was taken off a CPU
# it still wanted: involuntary switches). How much CPU the program gets or how long it waits for
# one depend on the machine's load; these do not, for a program that sleeps while it waits: a
# busy machine makes a woken thread wait longer for a CPU, not wake more often, and a thread that
# runs a fraction of a millisecond at a time is seldom cut off. (What waiting costs is measured by
# bench/idle_cpu.sh.)
e2e_main_sample() {
  local lines line fields
  mapfile -t lines 2>/dev/null <"/proc/$e2e_pid/task/$e2e_pid/status" ||
    e2e_fail "the program ended while it was watched"
  for line in "${lines[@]}"; do
    read -r -a fields <<<"$line"
    case ${fields[0]} in
      State:) e2e_main_state=${fields[1]} ;;
      voluntary_ctxt_switches:) e2e_main_sleeps=${fields[1]} ;;
      nonvoluntary_ctxt_switches:) e2e_main_preempted=${fields[1]} ;;
    esac
  done
  [ "$e2e_main_state" != Z ] || e2e_fail "the program ended while it was watched"
}

# Waits until the program has settled, waiting for input: for half a second, looked at every
# tenth of a second, its main thread was found asleep each time, went to sleep at most twice and
# was never cut off a CPU. Work, however slowly a busy machine lets it go on, shows as a look
# that finds the thread on a CPU or waiting for one, or as a preemption; speech, a beep or an
# animation wake it every few tens of milliseconds.
e2e_wait_idle() {
  local limit=$1 end sleeps preempted looks
  end=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$end" ]; do
    e2e_main_sample
    sleeps=$e2e_main_sleeps preempted=$e2e_main_preempted looks=0
    while [ "$e2e_main_state" = S ] && [ "$looks" -lt 5 ]; do
      sleep 0.1
      e2e_main_sample
      looks=$((looks + 1))
    done
    if [ "$e2e_main_state" = S ] && [ "$looks" -eq 5 ] &&
      [ $((e2e_main_sleeps - sleeps)) -le 2 ] && [ "$e2e_main_preempted" -eq "$preempted" ]; then
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the program did not settle within $limit s"
}

e2e_now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# Checks that the program sleeps in the kernel while it waits for input, over 3 s: its main
# thread must be found asleep at least once in 30 looks (a loop that never blocks is always on a
# CPU or waiting for one, however busy the machine) and go to sleep fewer than 30 times (a loop of
# short sleeps goes to sleep hundreds of times a second; the program wakes about once a second).
e2e_check_sleeps_while_waiting() {
  local sleeps asleep=0
  e2e_main_sample
  sleeps=$e2e_main_sleeps
  for _ in $(seq 30); do
    sleep 0.1
    e2e_main_sample
    [ "$e2e_main_state" != S ] || asleep=$((asleep + 1))
  done
  sleeps=$((e2e_main_sleeps - sleeps))
  echo "waiting: the main thread was asleep in $asleep of 30 looks and went to sleep" \
    "$sleeps times in 3 s"
  [ "$asleep" -gt 0 ] || e2e_fail "the program's main thread never slept while waiting for input"
  [ "$sleeps" -lt 30 ] ||
    e2e_fail "the program's main thread went to sleep $sleeps times in 3 s while waiting for input"
}

# How long to wait for what the program or the X server should do next (a report, a file, a
# picture): only a program that hangs takes so long. On a machine loaded many times over, with
# the sanitizers, a step that takes a tenth of a second on an idle one was seen taking seconds.
e2e_wait_limit=30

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

# Runs a command until it succeeds, for at most $1 s, and prints what its last attempt printed:
# for what the X server or the program may not have done yet on a busy machine (a window
# redrawn after the pointer left it, a resize taken in). The command runs in a subshell.
e2e_until() {
  local limit=$1 out status end
  shift
  end=$((SECONDS + limit))
  while :; do
    status=0
    out=$("$@" 2>&1) || status=$?
    if [ "$status" -eq 0 ] || [ "$SECONDS" -ge "$end" ]; then
      [ -z "$out" ] || printf '%s\n' "$out"
      return "$status"
    fi
    sleep 0.2
  done
}

# Checks that the program ends within $1 s of $2 (what ended it, for the report) with exit
# code 0, and says how long it took.
e2e_check_ends() {
  local seconds=$1 after=$2 code=0 start
  start=$(e2e_now_us)
  for _ in $(seq $((seconds * 20))); do
    e2e_alive || break
    sleep 0.05
  done
  e2e_alive && e2e_fail "the program was still running $seconds s after $after"
  wait "$e2e_pid" || code=$?
  e2e_pid=""
  [ "$code" -eq 0 ] || e2e_fail "exit code $code after $after"
  echo "$after: the program ended with exit code 0 within $((($(e2e_now_us) - start) / 1000)) ms"
}

# How long a program that is told to end may take to be gone. What the checks tell apart is ending
# on its own from waiting for input that never comes (or for a wait of a minute to run out); how
# fast it ends is no test's business. On an idle machine it takes a tenth of a second; on one
# loaded ten times over, up to 6 s were seen: a sleep of the host that began just before a signal
# runs its course (up to 1 s), and leaving, with the sanitizers, waits for the CPU like the rest.
e2e_end_limit=20

# Sends signal $1 and checks that the program ends with exit code 0.
e2e_check_quits_on() {
  kill "-$1" "$e2e_pid"
  e2e_check_ends "$e2e_end_limit" "SIG$1"
}

# Takes a picture of the window as PPM file $1.
e2e_window_picture() {
  import -window "$e2e_wid" -depth 8 "ppm:$1" || e2e_fail "cannot take a picture of the window"
}

# Takes pictures of the window as PPM file $1 until display_check.py's check $2 holds for it
# (with the further arguments after the picture), for at most e2e_wait_limit s: the program
# redraws the window after the pointer moves or the window is resized, when it gets to it.
e2e_window_shows() {
  local picture=$1 check=$2
  shift 2
  e2e_until "$e2e_wait_limit" e2e_picture_check "$picture" "$check" "$@"
}
e2e_picture_check() {
  local picture=$1 check=$2
  shift 2
  import -window "$e2e_wid" -depth 8 "ppm:$picture" &&
    "$e2e_python" "$e2e_check" "$check" "$picture" "$@"
}

# Resizes the window to $1 x $2 and waits (at most e2e_wait_limit s) until the X server has made
# it so.
e2e_resize_window() {
  xdotool windowsize --sync "$e2e_wid" "$1" "$2"
  e2e_until "$e2e_wait_limit" e2e_window_is "$1" "$2" ||
    e2e_fail "the window was not resized to $1 x $2"
}
e2e_window_is() {
  local width height
  read -r width height < <(e2e_window_size)
  [ "$width $height" = "$1 $2" ] || { echo "window is ${width}x$height, not $1x$2"; return 1; }
}
