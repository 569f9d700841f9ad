#!/usr/bin/env bash
# The clipboard watcher under Wine with copies made by an X11 program, xclip: a plain text lands
# in the history as it is; with copies evaluated, a formula is replaced by its value on the
# clipboard that X programs read, and in the history.
# Usage: watcher_wine_test.sh WATCHER_WINE_EXE (on a session of scripts/wine-env.sh)
set -uo pipefail
program=$1
command -v xclip >/dev/null || { echo "xclip is missing"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-watcher.XXXXXX")
log=$work/log
wine "$program" >"$log" 2>&1 </dev/null &
pid=$!
copiers=()
finish() {
  kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  # Each xclip serves its copy until another program takes the clipboard over.
  local copier
  for copier in "${copiers[@]}"; do
    kill "$copier" 2>/dev/null && wait "$copier" 2>/dev/null
  done
  echo "--- program output:"
  cat "$log"
  rm -rf "$work"
}
trap finish EXIT

# Waits for the program to print `stage`; fails when it reports a failure, ends or times out.
await() {
  local stage=$1 tries=300
  # Wine's console may end lines with CR LF.
  while ! tr -d '\r' <"$log" | grep -qx "$stage"; do
    if grep -q '^FAILED' "$log" || ! kill -0 "$pid" 2>/dev/null || [ $((tries--)) -le 0 ]; then
      # The program may print its last stage and end between the two looks at it.
      tr -d '\r' <"$log" | grep -qx "$stage" && return 0
      echo "FAILED: waiting for \"$stage\""
      exit 1
    fi
    sleep 0.1
  done
}

# Puts `text` on the X clipboard; xclip stays in the foreground (of its own job) to serve it.
copy() {
  printf '%s' "$1" >"$work/copy"
  xclip -selection clipboard -quiet <"$work/copy" >/dev/null 2>&1 &
  copiers+=("$!")
}

# Waits for X programs to read `text` from the clipboard.
await_clipboard() {
  local text=$1 tries=100 seen=
  while [ $((tries--)) -gt 0 ]; do
    seen=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    [ "$seen" = "$text" ] && return 0
    sleep 0.1
  done
  echo "FAILED: the X clipboard holds \"$seen\", not \"$text\""
  exit 1
}

await ready
copy "copied by xclip"
await captured
copy "12.5*(3+4)"
await evaluated
await_clipboard "87.5"
copy "end"
await done
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "FAILED: the program ended with status $status"; exit 1; }
echo "ok: copies from X were captured, and a copied formula was replaced by its value"
