#!/usr/bin/env bash
# A compositor that has everything but data-control: sway, with both names of the protocol
# hidden from Kopino by wl_hide_globals. Kopino cannot see the clipboard there: it shows one box
# titled Kopino, saying what it needs, and ends with status 1 once the box is answered. It never
# falls back to X11, though DISPLAY is set.
# Usage: sway_without_data_control.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR WL_HIDE_GLOBALS
source "$(dirname "$0")/lib.sh"
hide_globals=$6

"$hide_globals" wayland-hidden --hide zwlr_data_control_manager_v1 \
  --hide ext_data_control_manager_v1 >"$work/proxy.log" 2>&1 &
started $!
poll_until 10 0.02 "the proxy's socket" grep -q '^listening' "$work/proxy.log" ||
  fail "wl_hide_globals listens"

start_keys
# With a tray watcher there, a box can only be about the clipboard.
start_watcher
DISPLAY=:99 WAYLAND_DISPLAY=wayland-hidden "$e2e_kopino" >"$work/kopino.log" 2>&1 &
kopino_pid=$!
started $kopino_pid
boxes() { swaymsg -t get_tree | grep -c '"name": "Kopino"'; }
box_shown() { [ "$(boxes)" -ge 1 ]; }
check "Kopino shows a box titled Kopino" poll_until 15 0.05 "the box" box_shown
check "only the one box" test "$(boxes)" -eq 1
screenshot no_data_control_box
key "tap 28"  # Enter answers the box
check "Kopino ends once the box is answered" poll_until 10 0.05 "Kopino's end" \
  bash -c "! kill -0 $kopino_pid"
kill "$kopino_pid" 2>/dev/null  # there still only if it did not end
wait "$kopino_pid"
status=$?
check "it ends with status 1 (it ended with $status)" test "$status" -eq 1
check "it made no tray item" bash -c "! grep -q '^item' '$work/watcher.out'"
check "it says nothing of X11" bash -c "! grep -q 'X display' '$work/kopino.log'"
finish
