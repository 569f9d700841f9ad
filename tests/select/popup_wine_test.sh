#!/usr/bin/env bash
# The Select popup under Wine with keys typed from outside, as the user types them: Ctrl+D opens
# the popup in front of an editor, a tap of D steps to the second entry, releasing Ctrl pastes it
# into the editor. Usage: popup_wine_test.sh POPUP_WINE_EXE (on a session of scripts/wine-env.sh)
set -uo pipefail
program=$1
command -v xdotool >/dev/null || { echo "xdotool is missing"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-popup.XXXXXX")
log=$work/log
wine "$program" >"$log" 2>&1 </dev/null &
pid=$!
finish() {
  xdotool keyup ctrl keyup d 2>/dev/null  # nothing stays held for the tests that follow
  kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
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

# The keys go to the X window that has the focus: Wine's virtual desktop.
focus_wine_desktop() {
  local desktop
  desktop=$(xdotool search --name 'Wine desktop' | head -n 1)
  [ -n "$desktop" ] && xdotool windowfocus --sync "$desktop"
}

await ready
focus_wine_desktop || { echo "FAILED: no Wine desktop window"; exit 1; }
xdotool keydown ctrl keydown d
await opened
xdotool keyup d
await armed
xdotool keydown d keyup d
await stepped
xdotool keyup ctrl
await pasted
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "FAILED: the program ended with status $status"; exit 1; }
echo "ok: the popup pasted the chosen entry into the editor"
