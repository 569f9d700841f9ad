#!/usr/bin/env bash
# The tools the Wayland scenarios rely on, on a headless sway of their own: wl_keys types a
# chord that a compositor binding sees, and keeps one keyboard for all its keys; wl_clip_owner's
# copy is read back exactly, shows the password manager's hint among its types, and ends when
# another copy replaces it.
#   wayland_tools_test.sh WL_KEYS WL_CLIP_OWNER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=scripts/poll.sh
source "$root/scripts/poll.sh"

if [ -z "${KOPINO_TOOLS_IN_SESSION:-}" ]; then
  dir=$(mktemp -d)
  chmod 777 "$dir"
  trap 'rm -rf "$dir"' EXIT
  # Each Ctrl+D the compositor sees adds a line.
  echo "bindsym Ctrl+d exec sh -c 'echo chord >> $dir/chords'" >"$dir/sway.config"
  KOPINO_SWAY_CONFIG="$dir/sway.config" KOPINO_TOOLS_IN_SESSION="$dir" \
    "$root/scripts/wayland-env.sh" run "$0" "$@"
  exit
fi

wl_keys=$1 wl_clip_owner=$2 dir=$KOPINO_TOOLS_IN_SESSION
failures=0
check() {  # check DESCRIPTION CMD...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
lines() { [ -f "$1" ] && [ "$(wc -l <"$1")" -eq "$2" ]; }

# --- wl_keys: one keyboard, commands through a fifo, answers on standard output.
mkfifo "$dir/keys"
"$wl_keys" "$dir/keys" >"$dir/keys.out" 2>&1 &
keys_pid=$!
exec 9>"$dir/keys"
send() {  # send COMMAND: waits until wl_keys has typed it
  local before
  before=$(grep -c '^ok' "$dir/keys.out")
  echo "$1" >&9
  poll_until 10 0.05 "wl_keys to type '$1'" \
    bash -c "[ \$(grep -c '^ok' '$dir/keys.out') -gt $before ]"
}
send "down 29"; send "tap 32"; send "up 29"
check "Ctrl+D typed by wl_keys fires the compositor's binding" \
  poll_until 10 0.05 "the binding's line" lines "$dir/chords" 1
send "down 29"; send "tap 32"; send "up 29"
check "a second chord from the same keyboard fires it again" \
  poll_until 10 0.05 "the second line" lines "$dir/chords" 2
exec 9>&-
check "wl_keys ends with its input" wait "$keys_pid"

# --- wl_clip_owner: the copy, its types, its end.
"$wl_clip_owner" --hint "日本語	😀" >"$dir/owner.out" 2>&1 &
owner_pid=$!
poll_until 10 0.05 "the owner's copy" grep -q '^ready' "$dir/owner.out"
check "the copy reads back exactly" test "$(wl-paste -n)" = "日本語	😀"
check "each answer is reported" grep -q '^sent ' "$dir/owner.out"
check "the password manager's hint is among the types" \
  bash -c "wl-paste -l | grep -qx x-kde-passwordManagerHint"
check "the hint reads as secret" test "$(wl-paste -n -t x-kde-passwordManagerHint)" = secret
echo replaced | wl-copy
check "another copy ends the owner" wait "$owner_pid"
check "which says so" grep -q '^cancelled' "$dir/owner.out"

[ "$failures" -eq 0 ] || { cat "$dir/keys.out" "$dir/owner.out"; exit 1; }
