#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts exactly the expected files there: the program,
# its data (the same bytes as the build's data folder), the licence notices, the icon as SVG and
# as PNGs of the right sizes, the menu entry and the AppStream metadata, which the desktop's own
# validators accept.
#   bash install_files.sh <build dir> <app id> <data names,...> <icon sizes,...> <data folder>
#                         <icon svg>
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: $0 <build> <app id> <data names> <icon sizes> <data> <svg>"; exit 2; }
build=$1 app=$2 data=$5 svg=$6
IFS=, read -r -a data_names <<<"$3"
IFS=, read -r -a sizes <<<"$4"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/install_common.bash"

install_scratch
install_into "$build" "$work/prefix"
prefix=$work/prefix

# The fact table goes along whenever the data target has made one.
if [ -f "$data/ZORB.DBF" ] && [[ ! " ${data_names[*]} " == *" ZORB.DBF "* ]]; then
  data_names+=(ZORB.DBF)
fi
expected=(bin/brovik share/doc/brovik/LICENSE share/doc/brovik/NOTICES share/doc/brovik/copyright
  "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app.svg")
for name in "${data_names[@]}"; do expected+=("share/brovik/$name"); done
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/$app.png"); done
install_same_files "$prefix" "${expected[@]}"

# The program: runnable, with every library it needs found.
[ -x "$prefix/bin/brovik" ] || install_fail "bin/brovik is not executable"
ldd "$prefix/bin/brovik" | grep -q 'not found' && install_fail "bin/brovik misses a library"
for name in "${data_names[@]}"; do
  cmp -s "$data/$name" "$prefix/share/brovik/$name" ||
    install_fail "share/brovik/$name differs from the built $name"
  [ "$(stat -c %a "$prefix/share/brovik/$name")" = 644 ] ||
    install_fail "share/brovik/$name is not readable by everyone and writable only by its owner"
done

cmp -s "$svg" "$prefix/share/icons/hicolor/scalable/apps/$app.svg" ||
  install_fail "the scalable icon is not the icon's source"
for size in "${sizes[@]}"; do
  "$install_python" "$here/png_size.py" "$prefix/share/icons/hicolor/${size}x$size/apps/$app.png" \
    "$size" || install_fail "the ${size}x$size icon is not a $size x $size picture"
done

# The menu entry starts the installed program and shows the installed icon.
desktop=$prefix/share/applications/$app.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || install_fail "desktop-file-validate: $out"
[ -z "$out" ] || install_fail "desktop-file-validate: $out"
grep -qx 'Exec=brovik' "$desktop" || install_fail "the menu entry does not start brovik"
grep -qx "Icon=$app" "$desktop" || install_fail "the menu entry's icon is not $app"
grep -Eqx 'Categories=(.*;)?Education;.*' "$desktop" || install_fail "not in the Education menu"

# The metadata on its own, then the installed tree as a whole (the metadata's menu entry is
# there). Hints count as faults too; only the pedantic remarks (an upper-case letter in the id,
# as is usual) may stay.
for check in "validate $prefix/share/metainfo/$app.metainfo.xml" "validate-tree $prefix"; do
  # shellcheck disable=SC2086 # the command and its file, split on purpose
  out=$(appstreamcli $check --no-net --pedantic 2>&1) || install_fail "appstreamcli $check: $out"
  grep -q '^ *[EWI]: ' <<<"$out" && install_fail "appstreamcli $check: $out"
done
echo "PASS"
