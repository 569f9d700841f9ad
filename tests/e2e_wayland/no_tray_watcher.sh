#!/usr/bin/env bash
# Without a StatusNotifierWatcher on the session bus Kopino waits a few seconds for one, then
# says it cannot make its icon and ends, as on X11 without a tray host.
# Usage: no_tray_watcher.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

start_keys
"$e2e_kopino" >"$work/kopino.log" 2>&1 &
kopino_pid=$!
started $kopino_pid
box_shown() { window_titled Kopino; }
check "Kopino shows a box titled Kopino" poll_until 15 0.1 "the box about the tray" box_shown
screenshot no_tray_box
key "tap 28"  # Enter answers the box
check "Kopino ends once the box is answered" poll_until 10 0.05 "Kopino's end" \
  bash -c "! kill -0 $kopino_pid"
finish
