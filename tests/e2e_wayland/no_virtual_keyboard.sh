#!/usr/bin/env bash
# A compositor without a virtual keyboard: Kopino talks to sway through wl_hide_globals, which
# hides zwp_virtual_keyboard_manager_v1 (the editor, wl_keys and the copies stay on sway itself).
# Copies are still captured and the popup works as anywhere; its choice is left on the clipboard
# and nothing is typed, so the user's own Ctrl+V pastes it. No error box, no crash, no hang.
# Usage: no_virtual_keyboard.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR WL_HIDE_GLOBALS
source "$(dirname "$0")/lib.sh"
hide_globals=$6

readonly KEY_M=50 KEY_V=47
globals_seen() {  # globals_seen DISPLAY: the interfaces a client of DISPLAY is told of
  WAYLAND_DISPLAY=$1 WAYLAND_DEBUG=client wl-paste -l 2>&1 >/dev/null |
    sed -n 's/.*wl_registry@[0-9]*\.global([0-9]*, "\([^"]*\)".*/\1/p' | sort
}
no_box() { ! window_titled Kopino; }

"$hide_globals" wayland-hidden --hide zwp_virtual_keyboard_manager_v1 >"$work/proxy.log" 2>&1 &
started $!
poll_until 10 0.02 "the proxy's socket" grep -q '^listening' "$work/proxy.log" ||
  fail "wl_hide_globals listens"

# The proxy itself: the hidden global is gone, the others are all there, and a copy made
# through it (its data travels through a pipe whose end the proxy passes on) reads back.
direct=$(globals_seen "$WAYLAND_DISPLAY")
hidden=$(globals_seen wayland-hidden)
check "sway offers the virtual keyboard" grep -qx zwp_virtual_keyboard_manager_v1 <<<"$direct"
check "through the proxy every other global is offered, the virtual keyboard not" \
  test "$hidden" = "$(grep -vx zwp_virtual_keyboard_manager_v1 <<<"$direct")"
printf 'through the proxy' | WAYLAND_DISPLAY=wayland-hidden wl-copy
check "a copy through the proxy reads back on sway" test "$(wl-paste -n)" = 'through the proxy'
check "and through the proxy" test "$(WAYLAND_DISPLAY=wayland-hidden wl-paste -n)" = 'through the proxy'

write_settings '[OPTION]' 'DCOUNT=20'
start_keys
start_watcher
start_editor
WAYLAND_DISPLAY=wayland-hidden start_kopino
check "a copy is captured" copy 'first entry'
check "another copy is captured" copy 'second entry'

# Ctrl held, Ctrl+D opens the popup, another D steps to the older entry, the release chooses it.
clear_editor
poll_until 10 0.02 "the editor's keyboard" editor_has_keyboard || fail "the editor in front"
key "down $CTRL"
chord $KEY_D
poll_until 10 0.02 "the popup to take the keyboard" popup_has_keyboard || fail "the popup opens"
screenshot no_virtual_keyboard_popup
chord $KEY_D
key "up $CTRL"
check "the release of Ctrl closes the popup" \
  poll_until 10 0.02 "the editor's keyboard back" editor_has_keyboard
check "the chosen entry is on the clipboard" \
  poll_until 10 0.05 "the entry on the clipboard" bash -c '[ "$(wl-paste -n)" = "first entry" ]'
# Typed after the popup closed: the editor holds only this, so nothing was pasted before it.
key "tap $KEY_M"
await_editor 'm' "nothing is typed into the editor"
key "down $CTRL" "tap $KEY_V" "up $CTRL"
await_editor 'mfirst entry' "the user's own Ctrl+V pastes the entry"

# It goes on: a later copy is captured, and the next popup's choice (the entry pasted before,
# now second) is left on the clipboard in its place, again with nothing typed.
check "a later copy is captured" copy 'third entry'
key "down $CTRL"
chord $KEY_D
poll_until 10 0.02 "the popup to take the keyboard" popup_has_keyboard || fail "the popup opens again"
chord $KEY_D
key "up $CTRL"
check "the next choice is on the clipboard" \
  poll_until 10 0.05 "the entry on the clipboard" bash -c '[ "$(wl-paste -n)" = "first entry" ]'
check "the editor has the keyboard again" poll_until 10 0.02 "the editor's keyboard" editor_has_keyboard
key "tap $KEY_M"
await_editor 'mfirst entrym' "again nothing is typed into the editor"
# After all that, which a box or a crash on the way would have stopped:
check "Kopino is still running" kill -0 "$kopino_pid"
check "Kopino shows no box" no_box
finish
