# shellcheck shell=bash
# The steps every end-to-end scenario reports with, on Wine (tests/e2e/lib.sh) and on X11
# (tests/e2e_x11/lib.sh): ok, fail with a screenshot of the whole screen, await, and the check
# of the position Kopino saves at Quit. The library sourcing this sets e2e_name, e2e_shots and
# settings_text; it may define e2e_failure_details to add to a failure's report.

# shellcheck source=scripts/poll.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/poll.sh"

# shellcheck disable=SC2154  # e2e_shots and e2e_name are the sourcing library's
fail() {
  echo "FAILED: $*"
  mkdir -p "$e2e_shots"
  import -window root "$e2e_shots/failure-$e2e_name.png" 2>/dev/null &&
    echo "screen: $e2e_shots/failure-$e2e_name.png"
  if declare -F e2e_failure_details >/dev/null; then e2e_failure_details; fi
  exit 1
}

ok() { echo "ok: $*"; }

# Waits for CMD to succeed; otherwise the scenario fails, saying what it awaited. The limit
# guards against a hang and measures nothing: it is SECONDS, and never less than half a minute,
# so that a loaded machine (Wine above all) never fails a scenario that would pass.
await() {
  local seconds=$1 what=$2 limit=$1
  shift 2
  if [[ $seconds == *.* ]] || [ "$seconds" -lt 30 ]; then limit=30; fi
  poll_until "$limit" 0.1 "$what" "$@" 2>/dev/null || fail "timed out after $limit s: $what"
}

# Quit wrote LEFT, TOP, WIDTH and HEIGHT, the width being the screen's (1280).
expect_position_saved() {
  local key
  for key in LEFT TOP WIDTH HEIGHT; do
    settings_text | grep -q "^$key=-\{0,1\}[0-9]" || fail "Quit did not write $key"
  done
  settings_text | grep -qx 'WIDTH=1280' || fail "the screen width saved is not 1280"
}
