#!/usr/bin/env bash
# The installed program, started from the home folder of a fresh user as the menu would start
# it, works in that user's own data folder: its settings are written there, the shared data
# appears there as links to the installed files, nothing is written in the home folder or the
# installation. A second user gets a folder of its own ($XDG_DATA_HOME); a third, whose home
# cannot be used, a private folder of the run. Each run ends with Esc, Y and the Space Bar.
#   bash installed_program.sh <build dir>
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <build dir>"; exit 2; }
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/common.bash"
e2e_in_xvfb "$@"
e2e_scratch
prefix=$e2e_dir/prefix
cmake --install "$build" --prefix "$prefix" >"$e2e_dir/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$e2e_dir/install.log")"
installed=$prefix/share/brovik
listing() { (cd "$1" && find . -printf '%p %y %s %l\n' | sort); }
installation=$(listing "$prefix")

# Ends the running program with Esc, Y and the Space Bar, each once the program shows what it
# answers; it must end with code 0.
end_run() {
  xdotool key --window "$e2e_wid" Escape
  e2e_wait_idle 30
  xdotool key --window "$e2e_wid" y
  e2e_wait_output 30 'Space Bar'
  xdotool key --window "$e2e_wid" space
  e2e_check_ends "$e2e_end_limit" "Esc, Y and Space"
}

# Runs the installed program as a user whose home is $1, with $XDG_DATA_HOME $2 (unset when
# empty), and checks its data folder $3 while it runs and after it has ended.
run_user() {
  local home=$1 xdg=$2 folder=$3 name
  mkdir -p "$home"
  cd "$home"
  : >"$e2e_dir/stdout.txt"
  : >"$e2e_dir/stderr.txt"
  if [ -n "$xdg" ]; then
    e2e_start env HOME="$home" XDG_DATA_HOME="$xdg" "$prefix/bin/brovik"
  else
    e2e_start env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/brovik"
  fi
  e2e_find_window
  e2e_wait_idle 60
  [ "$(readlink "/proc/$e2e_pid/cwd")" = "$folder" ] ||
    e2e_fail "the program works in $(readlink "/proc/$e2e_pid/cwd"), not in $folder"
  [ "$(od -An -tx1 "$folder/zorb.cfg" | tr -d ' \n')" = "33000031330031003700005900" ] ||
    e2e_fail "$folder/zorb.cfg is not the 13 default bytes"
  for name in zorb.gxl zorb.rsc; do
    [ "$(readlink "$folder/$name")" = "$installed/$name" ] ||
      e2e_fail "$folder/$name is not a link to $installed/$name"
  done
  if [ -f "$installed/ZORB.DBF" ]; then
    [ -f "$folder/ZORB.DBF" ] && [ ! -L "$folder/ZORB.DBF" ] ||
      e2e_fail "$folder/ZORB.DBF is not a copy of its own"
  fi
  end_run
  [ ! -s "$e2e_dir/stderr.txt" ] || e2e_fail "the program reported a problem"
  left=$(ls -A "$folder")
  grep -q 'tmp' <<<"$left" && e2e_fail "a temporary file was left in $folder: $left"
  cd "$e2e_dir"
}

run_user "$e2e_dir/ann" "" "$e2e_dir/ann/.local/share/brovik"
run_user "$e2e_dir/ben" "$e2e_dir/ben-data" "$e2e_dir/ben-data/brovik"
# Nothing but the data folders was written.
outside=$(find "$e2e_dir/ann" -mindepth 1 |
  grep -vx "$e2e_dir/ann/.local\(/share\(/brovik\(/.*\)\?\)\?\)\?" || true)
[ -z "$outside" ] || e2e_fail "files outside Ann's data folder: $outside"
[ -z "$(ls -A "$e2e_dir/ben")" ] || e2e_fail "files in Ben's home folder: $(ls -A "$e2e_dir/ben")"
[ "$(listing "$prefix")" = "$installation" ] || e2e_fail "the installation changed"

# A user whose home cannot hold a folder: the program says so and works in a private folder of
# the run under $TMPDIR, prepared like a user's folder, which it removes when it ends; nothing
# is written among the installed files, whoever runs it.
: >"$e2e_dir/not-a-folder"
mkdir -p "$e2e_dir/tmp"
: >"$e2e_dir/stdout.txt"
: >"$e2e_dir/stderr.txt"
e2e_start env -u XDG_DATA_HOME HOME="$e2e_dir/not-a-folder" TMPDIR="$e2e_dir/tmp" \
  "$prefix/bin/brovik"
e2e_find_window
e2e_wait_idle 60
private=$(readlink "/proc/$e2e_pid/cwd")
[[ $private == "$e2e_dir/tmp/brovik-"* ]] || e2e_fail "the program works in $private"
[ -f "$private/zorb.cfg" ] && [ "$(readlink "$private/zorb.gxl")" = "$installed/zorb.gxl" ] ||
  e2e_fail "the private folder $private is not prepared"
end_run
grep -q "not-a-folder.*not kept" "$e2e_dir/stderr.txt" ||
  e2e_fail "no report of the unusable home: $(cat "$e2e_dir/stderr.txt")"
[ -z "$(ls -A "$e2e_dir/tmp")" ] || e2e_fail "left in TMPDIR: $(ls -A "$e2e_dir/tmp")"
[ "$(listing "$prefix")" = "$installation" ] || e2e_fail "the installation changed"
echo "PASS"
