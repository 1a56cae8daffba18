# Under set -e a failing command ends a test script without a word: this trap says which command
# failed, where, from which calls, and then whatever the script's own error_trap_extra prints.
# A subshell (a command substitution, a pipeline's part) leaves the report to the command of the
# script that it fails in turn. Sourced, not run.
set -o errtrace
error_trap_shell=$BASHPID
error_trap_report() {
  local status=$1 command=$2 line=$3 file=$4 i
  [ "$BASHPID" = "$error_trap_shell" ] || return "$status"
  trap - ERR
  echo "FAIL: status $status from: $command"
  echo "  at $file line $line"
  for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
    echo "  in ${FUNCNAME[i]}, called at ${BASH_SOURCE[i + 1]} line ${BASH_LINENO[i]}"
  done
  if declare -F error_trap_extra >/dev/null; then error_trap_extra; fi
  exit 1
}
trap 'error_trap_report $? "$BASH_COMMAND" "$LINENO" "${BASH_SOURCE[0]}"' ERR
