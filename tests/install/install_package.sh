#!/usr/bin/env bash
# CPack makes a Debian package holding exactly what `cmake --install` puts under /usr, owned by
# root with the usual modes, and declaring the packages of every library the program loads.
#   bash install_package.sh <build dir> <app id>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <build dir> <app id>"; exit 2; }
build=$(realpath "$1") app=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/install_common.bash"

install_scratch
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; install_fail "cpack failed"; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || install_fail "cpack made no single .deb"
deb=${debs[0]}
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = brovik ] || install_fail "the package is not named brovik"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  install_fail "the package is not for this machine's architecture"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || install_fail "the package is not in education"

# The copyright file Debian asks of every package, naming the program's licence.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/brovik/copyright >"$work/copyright" ||
  install_fail "the package has no usr/share/doc/brovik/copyright"
grep -q "MIT" "$work/copyright" && grep -q "DejaVu" "$work/copyright" ||
  install_fail "the copyright file does not name the licences"

# The same files as an installation under /usr.
install_into "$build" "$work/root/usr"
mapfile -t installed < <(cd "$work/root" && find . \( -type f -o -type l \) -printf '%P\n')
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./||; /[^/]$/p' >"$work/packaged.txt"
mkdir -p "$work/listed"
while read -r path; do
  mkdir -p "$work/listed/$(dirname "$path")"
  : >"$work/listed/$path"
done <"$work/packaged.txt"
install_same_files "$work/listed" "${installed[@]}"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1; print } END { exit bad }' ||
  install_fail "files in the package not owned by root"
dpkg-deb -c "$deb" | awk '
  $1 ~ /^-/ && $6 == "./usr/bin/brovik" && $1 != "-rwxr-xr-x" { bad = 1; print }
  $1 ~ /^-/ && $6 != "./usr/bin/brovik" && $1 != "-rw-r--r--" { bad = 1; print }
  END { exit bad }' || install_fail "files in the package with unusual modes"

# Every library the program loads comes from a package the package depends on.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The package names alone, one a line.
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' >"$work/depends.txt"
mapfile -t needed < <(readelf -d "$build/brovik" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ ${#needed[@]} -gt 0 ] || install_fail "cannot read the libraries the program needs"
for library in "${needed[@]}"; do
  path=$(ldd "$build/brovik" | awk -v lib="$library" '$1 == lib { print $3 }')
  [ -n "$path" ] || install_fail "$library is not found on this machine"
  owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null) ||
    install_fail "no package holds $path"
  owner=${owner%%:*}
  grep -Fxq "$owner" "$work/depends.txt" ||
    install_fail "$library comes from $owner, which the package does not depend on"
done
# zlib comes by way of libpng: a build that links it only there need not name it.
for family in libsdl2 libadplug libpng; do
  grep -q "^$family" "$work/depends.txt" || install_fail "no dependency on $family"
done
echo "PASS"
