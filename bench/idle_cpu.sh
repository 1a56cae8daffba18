#!/usr/bin/env bash
# CPU the program uses while it waits for a key on the machine screen: it is started under its
# own Xvfb in a copy of the data folder, left to settle, then its process CPU time (user and
# system, from /proc/<pid>/stat) is read over 2 s of wall time and printed as a percentage of
# one core. SIGTERM then ends it, and it must leave with code 0. With --after-speech it first
# says a number (Enter, 5, S in the number entry, X back to the machine screen), so that the
# sound device has been at work before the program waits.
#   bash bench/idle_cpu.sh <brovik binary> <data folder> [--after-speech] [seconds]
# e.g. bash bench/idle_cpu.sh build/bench/brovik build/bench/data --after-speech 10
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 4 ] || {
  echo "usage: $0 <brovik binary> <data folder> [--after-speech] [seconds]"
  exit 2
}
binary=$(realpath "$1")
data=$(realpath "$2")
after_speech=""
seconds=2
for arg in "${@:3}"; do
  case $arg in
    --after-speech) after_speech=1 ;;
    *) seconds=$arg ;;
  esac
done
source "$(dirname "$0")/../tests/e2e/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data"

e2e_start "$binary"
e2e_find_window
# Start-up ends with the machine picture, waiting for a key.
e2e_wait_idle 60
if [ -n "$after_speech" ]; then
  for key in Return 5 s; do
    xdotool key --window "$e2e_wid" "$key"
    e2e_wait_idle 30
  done
  sleep 2  # the word has been said
  xdotool key --window "$e2e_wid" x
  e2e_wait_idle 30
fi

# The scheduler's run time of every thread (ns) as a finer second reading: one clock tick is
# already 0.5 % of 2 s.
run_ns() { cat "/proc/$e2e_pid"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print n + 0}'; }
# How often its threads were put to sleep and woken again (context switches of all threads).
wakes() { cat "/proc/$e2e_pid"/task/*/schedstat 2>/dev/null | awk '{n += $3} END {print n + 0}'; }

hz=$(getconf CLK_TCK)
start_ns=$(date +%s%N)
e2e_cpu_sample
before=$e2e_ticks
run_before=$(run_ns)
wakes_before=$(wakes)
sleep "$seconds"
e2e_cpu_sample
after=$e2e_ticks
run_after=$(run_ns)
wakes_after=$(wakes)
end_ns=$(date +%s%N)
e2e_alive || e2e_fail "the program ended while it should wait"
awk -v ticks=$((after - before)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
  -v run=$((run_after - run_before)) -v wakes=$((wakes_after - wakes_before)) 'BEGIN {
  cpu = ticks / hz; wall = ns / 1e9
  printf "idle CPU: %.2f s of CPU time (utime+stime) in %.3f s = %.2f %% (one tick is %.0f ms)\n",
         cpu, wall, 100 * cpu / wall, 1000 / hz
  printf "scheduler run time: %.2f ms in %.3f s = %.3f %%\n", run / 1e6, wall, 100 * run / ns
  printf "times on a CPU: %d in %.3f s = %.1f a second\n", wakes, wall, wakes / wall
}'

e2e_check_quits_on TERM
