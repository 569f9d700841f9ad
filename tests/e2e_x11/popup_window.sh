#!/usr/bin/env bash
# The popup as a window among others: its frame (a caption bar without window menu or minimise,
# maximise and close buttons), a click on another window closing it without pasting and ending
# its hold of the keyboard, and a paste whose window has closed meanwhile typing nothing.
# Usage: popup_window.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

start_trayer
start_editor
start_kopino
copy 'alpha'
copy 'beta'

# The frame asked of the window manager, and what openbox makes of it: no minimise, maximise or
# resize; openbox keeps a close button on every window with a caption, which only dismisses the
# popup.
clear_editor
focus_editor
open_popup d
popup=$(popup_window)
[ -n "$popup" ] || fail "the popup closed at once after opening"
xprop -id "$popup" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_TOOLBAR' ||
  fail "the popup is no dialog: $(xprop -id "$popup" _NET_WM_WINDOW_TYPE)"
# Functions: move only; decorations: border and title.
xprop -id "$popup" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x4, 0xa,' ||
  fail "the popup's Motif hints: $(xprop -id "$popup" _MOTIF_WM_HINTS)"
actions=$(xprop -id "$popup" _NET_WM_ALLOWED_ACTIONS)
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
  echo "$actions" | grep -q "_NET_WM_ACTION_$action\b" &&
    fail "the window manager offers $action for the popup: $actions"
done
echo "$actions" | grep -q '_NET_WM_ACTION_MOVE\b' || fail "the popup cannot be moved: $actions"
screenshot_window "$popup" x11-popup-frame.png
release_ctrl
await_editor 'beta' "the paste after the frame's check"
await 3 "the popup hiding after the paste" popup_hidden
ok "the popup asks for a caption bar without window menu or caption buttons"

# A click on the editor, Ctrl still held: the popup closes, the release of Ctrl pastes nothing,
# and the keys reach the editor again.
clear_editor
focus_editor
open_popup d
xdotool mousemove --window "$editor_window" 60 40 click 1
await 3 "the click on the editor closing the popup" popup_hidden
release_ctrl
xdotool type 'q'
await_editor 'q' "a key typed after the click and the release of Ctrl"
ok "a click on another window closes the popup without pasting and ends its hold of the keyboard"

# The window in front closes while the popup is open: the release of Ctrl types nothing into
# the window that comes to the front instead, and the entry stays on the clipboard.
launch "$work/other.log" "$e2e_editor" "$work/other.txt"
other_pid=$launched_pid
await 10 "a second editor" eval 'other_window=$(xdotool search --all --onlyvisible --pid $other_pid --name "^Kopino test editor\$" 2>/dev/null); [ -n "$other_window" ]'
xdotool windowactivate --sync "$other_window"
await 5 "the second editor in front" eval '[ "$(xdotool getactivewindow)" = "$other_window" ]'
focus_editor  # the second editor is next in line for the focus
open_popup d
tap d 1  # alpha
kill "$editor_pid"
await 5 "the first editor closing" eval '! xdotool getwindowname "$editor_window" >/dev/null 2>&1'
release_ctrl
await 3 "the popup hiding" popup_hidden
[ "$(clipboard)" = alpha ] || fail "the clipboard holds \"$(clipboard)\", not the entry \"alpha\""
# Then a paste into the second editor, which Kopino makes after the first: the editor holds it
# alone, or the first paste had typed its keys there.
xdotool windowactivate --sync "$other_window"
await 5 "the second editor in front" eval '[ "$(xdotool getactivewindow)" = "$other_window" ]'
open_popup d
tap d 1  # beta, below the alpha the first paste moved to the top
release_ctrl
other_holds_beta() { [ "$(cat "$work/other.txt")" = beta ]; }
poll_until 5 0.1 "the second editor to hold beta" other_holds_beta ||
  fail "the second editor holds \"$(cat "$work/other.txt")\", not \"beta\""
ok "a paste whose window has closed types nothing; the entry stays on the clipboard"
