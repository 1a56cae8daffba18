#!/usr/bin/env bash
# What the program costs while it waits for a key on the machine screen: it is started under its
# own Xvfb in a copy of the data folder, left to settle, then read over SECONDS s of wall time
# (10 unless given):
# - its CPU time, every thread, user and system, as the kernel counts it in clock ticks
#   (/proc/<pid>/stat) and as the scheduler counts it in nanoseconds (schedstat);
# - its main thread's CPU time, how often it went to sleep, and how long it waited for a CPU after
#   waking (what a busy machine adds, not the program).
# The figures depend on the machine's load, which is printed with them; the aims are met or
# missed on a quiet machine. SIGTERM then ends the program, and it must leave with code 0.
#   bash bench/idle_cpu.sh <brovik binary> <data folder> [SECONDS]
# e.g. bash bench/idle_cpu.sh build/bench/brovik build/bench/data
set -euo pipefail
if [ $# -ne 2 ] && [ $# -ne 3 ]; then
  echo "usage: $0 <brovik binary> <data folder> [seconds]"
  exit 2
fi
binary=$(realpath "$1")
data=$(realpath "$2")
seconds=${3:-10}
source "$(dirname "$0")/../tests/e2e/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data"

# Aims: the whole program under 1 % of one core; its main thread wakes about once a second.
aim_cpu_percent=1
aim_wakeups_per_second=2

e2e_start "$binary"
e2e_find_window
# Start-up ends with the machine picture, waiting for a key.
e2e_wait_idle 60

# "ticks run_ns main_run_ns main_wait_ns main_sleeps" of the running program.
reading() {
  local stat fields run=0 thread counts main
  stat=$(cat "/proc/$e2e_pid/stat")
  read -r -a fields <<<"${stat##*) }"
  for thread in /proc/"$e2e_pid"/task/*/schedstat; do
    read -r -a counts <"$thread"
    run=$((run + counts[0]))
  done
  read -r -a main <"/proc/$e2e_pid/task/$e2e_pid/schedstat"
  e2e_main_sample
  echo "$((fields[11] + fields[12])) $run ${main[0]} ${main[1]} $e2e_main_sleeps"
}

start_ns=$(date +%s%N)
read -r -a before < <(reading)
sleep "$seconds"
read -r -a after < <(reading)
end_ns=$(date +%s%N)
e2e_alive || e2e_fail "the program ended while it should wait"

read -r load _ </proc/loadavg
awk -v hz="$(getconf CLK_TCK)" -v ns=$((end_ns - start_ns)) -v load="$load" \
  -v ticks=$((after[0] - before[0])) -v run=$((after[1] - before[1])) \
  -v main_run=$((after[2] - before[2])) -v main_wait=$((after[3] - before[3])) \
  -v sleeps=$((after[4] - before[4])) -v aim_cpu="$aim_cpu_percent" \
  -v aim_wakeups="$aim_wakeups_per_second" 'BEGIN {
  wall = ns / 1e9
  printf "waiting for a key for %.1f s, load average %s\n", wall, load
  printf "CPU time (utime+stime): %.2f s = %.2f %% of one core (one tick is %.0f ms)\n",
         ticks / hz, 100 * ticks / hz / wall, 1000 / hz
  percent = 100 * run / ns
  printf "scheduler run time, every thread: %.2f ms = %.3f %% of one core\n", run / 1e6, percent
  printf "main thread: %.2f ms on a CPU, %.2f ms waiting for one, asleep %d times", \
         main_run / 1e6, main_wait / 1e6, sleeps
  printf " (%.1f a second)\n", sleeps / wall
  missed = 0
  if (percent < aim_cpu) {
    printf "aim met: under %s %% of one core\n", aim_cpu
  } else {
    printf "aim missed: %.3f %% of one core, the aim is under %s %%\n", percent, aim_cpu
    missed = 1
  }
  if (sleeps / wall <= aim_wakeups) {
    printf "aim met: at most %s wakeups a second\n", aim_wakeups
  } else {
    printf "aim missed: %.1f wakeups a second, the aim is at most %s\n", sleeps / wall, aim_wakeups
    missed = 1
  }
  exit missed
}' || aims_missed=1

e2e_check_quits_on TERM
exit "${aims_missed:-0}"
