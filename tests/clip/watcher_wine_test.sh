#!/usr/bin/env bash
# The clipboard watcher under Wine with copies made by an X11 program, xclip: a plain text lands
# in the history as it is; with copies evaluated, a formula is replaced by its value on the
# clipboard that X programs read, and in the history.
# Usage: watcher_wine_test.sh WATCHER_WINE_EXE (on a session of scripts/wine-env.sh)
# shellcheck source=tests/win32/stage_driver.sh
source "$(dirname "$0")/../win32/stage_driver.sh" "$1" xclip
copiers=()
# Each xclip serves its copy until another program takes the clipboard over.
stage_cleanup() {
  local copier
  for copier in "${copiers[@]}"; do
    kill "$copier" 2>/dev/null && wait "$copier" 2>/dev/null
  done
}

# Puts `text` on the X clipboard; xclip stays in the foreground (of its own job) to serve it.
copy() {
  printf '%s' "$1" >"$work/copy"
  xclip -selection clipboard -quiet <"$work/copy" >/dev/null 2>&1 &
  copiers+=("$!")
}

x_clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
x_clipboard_is() { [ "$(x_clipboard)" = "$1" ]; }

# Waits for X programs to read `text` from the clipboard.
await_clipboard() {
  poll_until 10 0.1 "X programs reading \"$1\" from the clipboard" x_clipboard_is "$1" ||
    { echo "FAILED: the X clipboard holds \"$(x_clipboard)\", not \"$1\""; exit 1; }
}

await ready
copy "copied by xclip"
await captured
copy "12.5*(3+4)"
await evaluated
await_clipboard "87.5"
copy "end"
await done
await_end
echo "ok: copies from X were captured, and a copied formula was replaced by its value"
