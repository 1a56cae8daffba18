#!/usr/bin/env bash
# The program in a real window takes its language from the locale: started with LANG=fi_FI.UTF-8
# it shows exactly what --language fi shows, pt_PT and pt_BR give Brazilian Portuguese, LC_ALL
# outranks LANG, and a locale it has no language for gives English. The machine in another
# language is not the English one (its labels and its welcome card).
#   bash language_start.sh <brovik binary> <data folder>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <brovik binary> <data folder>"; exit 2; }
binary=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/common.bash"
e2e_in_xvfb "$@"
e2e_data_scratch "$data"

# Starts the program with the given environment and arguments (env's NAME=VALUE, then the
# program's own), saves its first screen as $1.png and ends it.
screen_of() {
  local name=$1
  shift
  e2e_start LC_ALL= LC_MESSAGES= LANG= "$@"
  e2e_find_window
  e2e_wait_idle 60
  xdotool mousemove 1279 1023  # below the window: no cursor in the picture
  # The first free name, as the one before was moved away.
  xdotool key --window "$e2e_wid" Print
  e2e_wait_file "$e2e_wait_limit" brovik-0001.png
  "$e2e_python" "$e2e_check" png brovik-0001.png >/dev/null || e2e_fail "bad screenshot"
  mv brovik-0001.png "$name.png"
  e2e_check_quits_on TERM >/dev/null
}

screen_of english "$binary"
screen_of finnish_asked "$binary" --language fi
screen_of finnish_locale LANG=fi_FI.UTF-8 "$binary"
"$e2e_python" "$e2e_check" same finnish_asked.png finnish_locale.png ||
  e2e_fail "LANG=fi_FI.UTF-8 does not start the program in Finnish"
"$e2e_python" "$e2e_check" same english.png finnish_locale.png 2>/dev/null &&
  e2e_fail "the Finnish machine is the English one"

screen_of portuguese_asked "$binary" --language pt-BR
screen_of portuguese_brazil LANG=pt_BR.UTF-8 "$binary"
screen_of portuguese_portugal LC_ALL=pt_PT.UTF-8 LANG=de_DE.UTF-8 "$binary"
for shown in portuguese_brazil portuguese_portugal; do
  "$e2e_python" "$e2e_check" same portuguese_asked.png "$shown.png" ||
    e2e_fail "$shown does not start the program in Brazilian Portuguese"
done

screen_of unknown LANG=sv_SE.UTF-8 "$binary"
"$e2e_python" "$e2e_check" same english.png unknown.png ||
  e2e_fail "a locale without a language of the program does not give English"
echo "PASS"
