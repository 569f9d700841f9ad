#!/usr/bin/env bash
# clip_owner serves what it was given, whole, in one piece or in INCR chunks, says so once per
# transfer, offers the password hint only when asked to, and exits when another program copies;
# it converts to the targets it is told to offer, and holds requests back when asked to.
#   clip_owner_test.sh PATH-TO-clip_owner      (needs an X display and xclip)
set -uo pipefail
owner=$1
source "$(dirname "$0")/../../scripts/poll.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# start_owner LOG ARGS...: runs clip_owner in the background until it owns the clipboard.
start_owner() {
  local log=$1; shift
  "$owner" "$@" >"$log" 2>&1 &
  poll_until 10 0.05 "clip_owner owns the clipboard ($*)" grep -q '^ready ' "$log" || exit 1
}

printf '日本語 😀\tタブ\n%.0s' $(seq 1 40000) >"$work/big.txt"   # about 1 MB: INCR
for case in "small:--text:plain text" "big:--file:$work/big.txt"; do
  IFS=: read -r name option value <<<"$case"
  log=$work/$name.log
  start_owner "$log" "$option" "$value"
  expected=$work/$name.expected
  if [ "$option" = --text ]; then printf '%s' "$value" >"$expected"; else cp "$value" "$expected"; fi
  xclip -selection clipboard -o -t UTF8_STRING >"$work/$name.out" ||
    fail "$name: xclip could not read"
  cmp -s "$expected" "$work/$name.out" || fail "$name: the text read back differs"
  size=$(stat -c %s "$expected")
  [ "$(grep -c "^served .* UTF8_STRING $size\$" "$log")" = 1 ] ||
    fail "$name: expected one 'served UTF8_STRING $size' line: $(cat "$log")"
  # Another program copies: clip_owner says so and ends.
  printf 'next' | xclip -selection clipboard -i
  poll_until 10 0.05 "$name: clip_owner reports the lost selection" grep -q '^lost ' "$log" ||
    fail "$name: no 'lost' line"
  wait %1 2>/dev/null
done

start_owner "$work/secret.log" --secret --text hunter2
targets=$(xclip -selection clipboard -o -t TARGETS)
grep -qx 'x-kde-passwordManagerHint' <<<"$targets" || fail "secret: the hint is not offered"
[ "$(xclip -selection clipboard -o -t x-kde-passwordManagerHint)" = secret ] ||
  fail "secret: the hint does not read \"secret\""
kill %1; wait %1 2>/dev/null
start_owner "$work/plain.log" --text hunter2
xclip -selection clipboard -o -t TARGETS | grep -q passwordManagerHint &&
  fail "plain: the hint is offered without --secret"
kill %1; wait %1 2>/dev/null

# TEXT is served as STRING while Latin-1 holds the text.
start_owner "$work/text.log" --offer TEXT --text café
[ "$(xclip -selection clipboard -o -t TARGETS | grep -c -e '^TEXT$' -e '^UTF8_STRING$')" = 1 ] ||
  fail "text: not TEXT alone among the text targets"
[ "$(xclip -selection clipboard -o -t TEXT | od -An -tx1 | tr -d ' \n')" = 636166e9 ] ||
  fail "text: café does not come as Latin-1"
kill %1; wait %1 2>/dev/null

# --late: the request waits for SIGUSR1, then is served.
start_owner "$work/late.log" --late --text later
xclip -selection clipboard -o -t UTF8_STRING >"$work/late.out" &
poll_until 10 0.05 "late: the request is held" grep -q '^held .* TARGETS$\|^held .* UTF8_STRING$' \
  "$work/late.log" || fail "late: no 'held' line"
grep -q '^served' "$work/late.log" && fail "late: served before the signal"
kill -USR1 %1
wait %2
[ "$(cat "$work/late.out")" = later ] || fail "late: xclip read '$(cat "$work/late.out")'"
kill %1

[ "$failures" = 0 ] && echo "clip_owner_test: all passed"
exit $((failures > 0))
