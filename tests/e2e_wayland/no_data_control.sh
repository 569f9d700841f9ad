#!/usr/bin/env bash
# On a compositor without data-control (weston) Kopino cannot see the clipboard: it shows one box
# saying what it needs, titled Kopino, and ends with status 1 once the box goes (here the session
# ending closes it); it never falls back to X11. Weston offers no virtual keyboard and no
# window list, so the box is seen in the requests Kopino makes (WAYLAND_DEBUG).
# Usage: no_data_control.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
[ -z "${KOPINO_E2E_WORK:-}" ] && export KOPINO_COMPOSITOR=weston
source "$(dirname "$0")/lib.sh"

DISPLAY=:99 WAYLAND_DEBUG=client "$e2e_kopino" >"$work/kopino.log" 2>&1 &
kopino_pid=$!
started $kopino_pid
box_titled() { grep -q 'set_title("Kopino")' "$work/kopino.log"; }
check "Kopino shows a box titled Kopino" poll_until 10 0.05 "the box" box_titled
kill -TERM "$kopino_pid"
wait "$kopino_pid"
status=$?
check "it ends with status 1 (it ended with $status)" test "$status" -eq 1
check "it says nothing of X11" bash -c "! grep -q 'X display' '$work/kopino.log'"
check "it made no window of its own beyond the box" \
  test "$(grep -c 'set_title(' "$work/kopino.log")" -eq 1
finish
