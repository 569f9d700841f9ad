#!/usr/bin/env bash
# Runs portal_shortcuts_test against a mock GlobalShortcuts portal on a private session bus.
#   portal_shortcuts_test.sh TEST_PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/poll.sh
source "$here/../../../scripts/poll.sh"

dir=$(mktemp -d)
bus_pid= portal_pid=
cleanup() {
  [ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$dir/address" &
bus_pid=$!
poll_until 10 0.05 "the private bus's address" grep -q . "$dir/address" || exit 1
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/address")
/usr/bin/python3 "$here/mock_portal.py" >"$dir/portal.out" 2>&1 &
portal_pid=$!
if ! poll_until 10 0.05 "the mock portal" grep -q '^ready' "$dir/portal.out"; then
  cat "$dir/portal.out" >&2
  exit 1
fi
"$1"
