# Shared steps of the installation tests: a scratch folder removed on exit, an installation into
# a prefix there, the installed file list checked against the expected one. Sourced, not run.

install_python=/usr/bin/python3

install_scratch() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/brovik-install-XXXXXX")
  trap 'cd /; rm -rf "$work"' EXIT
}

install_fail() {
  echo "FAIL: $*"
  exit 1
}

# A failing command reports itself.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/error_trap.bash"

# Installs build folder $1 into prefix $2.
install_into() {
  cmake --install "$1" --prefix "$2" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; install_fail "cmake --install failed"; }
}

# Checks that folder $1 holds exactly the files (and links) named by the other arguments,
# relative to it.
install_same_files() {
  local root=$1
  shift
  printf '%s\n' "$@" | sort >"$work/expected.txt"
  (cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort) >"$work/actual.txt"
  diff -u "$work/expected.txt" "$work/actual.txt" >"$work/files.diff" || {
    cat "$work/files.diff"
    install_fail "the installed files are not the expected ones (- missing, + unexpected)"
  }
}
