#!/usr/bin/env bash
# Faults a user may meet: another program holding the clipboard open during a copy, a password
# manager's copy, a second Kopino, a read-only settings file at Quit.
# Usage: faults.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_notepad
start_kopino
copy 'kept safe'
await_top 'kept safe' "the first copy"

# The clipboard held open by another program right after its copy: one error box, the history
# as it was, and the next copy is captured. The holder's end and the next copy's capture come
# after anything the held copy could still cause, so only then are the boxes counted.
observe copy-and-hold 'copied while held' 3000 >"$work/holder.log" &
holder=$!
# The error box appends an ASCII full stop.
await_box Kopino 'クリップボードを開くことができません.'
answer_box Kopino ok
holder_done() { ! kill -0 "$holder" 2>/dev/null; }
await 10 "the holder letting the clipboard go" holder_done
copy 'after the holder'
await_top 'after the holder' "the copy after the holder let go"
observe box Kopino && fail "a second error box appeared"
expected=$(printf '%s\n' 'after the holder' 'kept safe')
[ "$(popup_lines)" = "$expected" ] || fail "the history changed: $(popup_lines | tr '\n' '|')"
ok "a held clipboard shows one error box, loses nothing, and the next copy is captured"

# A password manager's copy is not captured; the copy after it is, and so comes after it.
observe copy-secret 'hunter2' || fail "the secret could not be copied"
copy 'after the secret'
await_top 'after the secret' "the copy after the secret"
popup_lines | grep -qxF hunter2 && fail "a secret was captured"
ok "a copy marked as a secret is not captured"

# A second Kopino: its hotkeys are refused, once each, and the first keeps working. The second
# one shows its tray icon only once its hotkeys are registered or refused: with the icon there,
# no more refusals can come.
mkdir "$work/second"
cp "$work/kopino.exe" "$work/second/kopino.exe"
launch_kopino "$work/second" "$work/second.trace"
# The two refusals come one after the other, in boxes of the same title.
for _ in Ctrl+D Ctrl+3; do
  await_box Kopino 'ホットキーの割り当てに失敗しました。'
  answer_box Kopino ok
done
await_kopino_tray
observe box Kopino && fail "more refusals than refused hotkeys"
ok "a second Kopino reports each refused hotkey once"
copy 'while two run'
await_top 'while two run' "a copy while two run"
clear_notepad
focus_notepad
open_popup d
release_ctrl
await_notepad 'while two run' "the first Kopino's paste"
ok "the first Kopino keeps capturing and pasting"

# A read-only settings file at Quit: the error is shown and the program still ends.
chmod a-w "$settings"
open_tray_menu
click_menu_item last
await 5 "an error box for the read-only settings file" observe box Kopino
observe box Kopino | grep -qF 'に書き込めません' || fail "the box says: $(observe box Kopino)"
# Every box shown on the way out is answered until the program has ended.
answer_boxes_until_end() { observe answer Kopino ok; ! kopino_running; }
await 15 "kopino.exe to end after the write errors" answer_boxes_until_end
await_kopino_end
ok "a read-only settings file at Quit shows the error and the program still ends"
