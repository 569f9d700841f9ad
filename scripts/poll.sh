# shellcheck shell=bash
# The one way the scripts wait for something: sourced by wine-env.sh, the end-to-end scenarios
# and the scripts that drive a Wine test program.
#
#   poll_until SECONDS INTERVAL DESCRIPTION CMD [ARG...]
#
# runs CMD (its output discarded) every INTERVAL seconds until it succeeds, and returns 0 then.
# When SECONDS have passed on the clock (however long each try takes) it tries once more and,
# if that fails too, prints "timed out after SECONDS s: DESCRIPTION" on standard error and
# returns 1. DESCRIPTION says what was awaited, so that a time-out explains itself.

poll_until() {
  local seconds=$1 interval=$2 description=$3
  shift 3
  local deadline=$((${EPOCHREALTIME/./} + ${seconds%.*} * 1000000))
  [[ $seconds == *.* ]] && deadline=$((deadline + 10#$(printf '%-6s' "${seconds#*.}" | tr ' ' 0)))
  until "$@" >/dev/null 2>&1; do
    if [ "${EPOCHREALTIME/./}" -ge "$deadline" ]; then
      "$@" >/dev/null 2>&1 && return 0
      echo "timed out after $seconds s: $description" >&2
      return 1
    fi
    sleep "$interval"
  done
}
