#!/usr/bin/env bash
# Events that interleave, as a user meets them: Space typed among entries that begin with
# blanks; the tray's Stop chosen while a "hotkey refused" box is open; a close request to the
# open popup.
# Usage: interleaving.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
# Another program holds Ctrl+3, Kopino's formula hotkey, from before its start. Wine lets the
# hotkeys of the scenario before go on its own time once its programs have ended: the holder
# starts once Ctrl+3 is free (a hotkey that is never let go fails here, with its name).
ctrl3_free() { ! observe hotkey-taken 3; }
await 15 "Ctrl+3 to be free of the programs before" ctrl3_free
launch holder "$work/holder.trace" "" wine "$e2e_observer" hold-hotkey 3 600000
await_up "the holder of Ctrl+3" "$launched_pid" 15 observe hotkey-taken 3
start_notepad
start_kopino 1
for text in '  indented bottom' 'plain middle' '  indented top'; do
  copy "$text"
  await_top "$text" "the copy \"$text\""
done

# With Ctrl held, Space types a blank too: the list must not jump to the next entry that
# begins with one.
focus_notepad
open_popup d
tap d 1
xdotool keydown space
sleep 0.2
xdotool keyup space
popup_wide() { [ "$(popup_state | cut -d' ' -f2)" = 401 ]; }
await 3 "Space opening the preview" popup_wide
popup_selected_is 1 || fail "Space moved the selection: $(popup_state)"
release_ctrl
await_notepad 'plain middle' "a tap, Space and the release"
ok "Space opens the preview without moving the selection, and the tapped entry is pasted"

# The Option dialog's Close registers the keys again and reports Ctrl+3 in a box; the tray's
# Stop is chosen while that box is open.
open_options
press_close
await_box Kopino 'ホットキーの割り当てに失敗しました。'
open_tray_menu
click_menu_item 2
answer_box Kopino ok
# Each copy is awaited on the clipboard as Windows programs see it: its change notification is
# then on its way, and Kopino handles it before the clicks that follow.
windows_clipboard_is() { [ "$(observe clipboard)" = "$1" ]; }
for text in 'copied while stopped 1' 'copied while stopped 2'; do
  copy "$text"
  await 5 "\"$text\" on the clipboard" windows_clipboard_is "$text"
done

# Resume: the refusal again; the join captures only the last copy made while stopped.
open_tray_menu
click_menu_item 2
await_box Kopino 'ホットキーの割り当てに失敗しました。'
answer_box Kopino ok
await_top 'copied while stopped 2' "resuming"
popup_lines | grep -qxF 'copied while stopped 1' && fail "stopped under the box, a copy was captured"
ok "Stop chosen while the refusal box is open stops: copies are not captured"
copy 'after the resume'
await_top 'after the resume' "a copy after the resume"
copy 'and one more'
await_top 'and one more' "a second copy after the resume"
# Joined twice, Kopino would be its own successor and die of the first copy passed on.
kopino_running || fail "kopino.exe died"
ok "after the resume Kopino is in the chain once: it runs on and captures each copy"

# A close request to the open popup (Alt+F4, or Close on its task-bar entry) ends the program as
# closing the main window does: keys and chain released, no position written.
open_popup d
observe close-popup || fail "no popup to close"
await_kopino_end
release_ctrl
settings_text | grep -q '^LEFT=' && fail "a close request to the popup wrote the position"
ok "a close request to the open popup ends kopino.exe without writing the position"
