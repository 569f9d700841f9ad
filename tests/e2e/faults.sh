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
# as it was, and the next copy is captured.
observe copy-and-hold 'copied while held' 3000 >"$work/holder.log" &
e2e_extra_pids+=("$!")
# The error box appends an ASCII full stop.
await_box Kopino 'クリップボードを開くことができません.'
answer_box Kopino ok
sleep 3
observe box Kopino && fail "a second error box appeared"
[ "$(popup_lines)" = 'kept safe' ] || fail "the history changed: $(popup_lines | tr '\n' '|')"
copy 'after the holder'
await_top 'after the holder' "the copy after the holder let go"
ok "a held clipboard shows one error box, loses nothing, and the next copy is captured"

# A password manager's copy is not captured.
observe copy-secret 'hunter2' || fail "the secret could not be copied"
sleep 1
popup_lines | grep -qxF hunter2 && fail "a secret was captured"
popup_top_is 'after the holder' || fail "the newest entry changed: $(popup_lines | head -n 1)"
ok "a copy marked as a secret is not captured"

# A second Kopino: its hotkeys are refused, once each, and the first keeps working.
mkdir "$work/second"
cp "$work/kopino.exe" "$work/second/kopino.exe"
(cd "$work/second" && exec wine ./kopino.exe) >/dev/null 2>&1 </dev/null &
e2e_extra_pids+=("$!")
# The two refusals come one after the other, in boxes of the same title.
for _ in Ctrl+D Ctrl+3; do
  await_box Kopino 'ホットキーの割り当てに失敗しました。'
  observe answer Kopino ok || fail "the refusal could not be answered"
  sleep 1
done
sleep 1
observe box Kopino && fail "more refusals than refused hotkeys"
ok "a second Kopino reports each refused hotkey once"
copy 'while two run'
sleep 1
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
wait_for 50 observe box Kopino || fail "no error box for the read-only settings file"
observe box Kopino | grep -qF 'に書き込めません' || fail "the box says: $(observe box Kopino)"
waited=0
while kopino_running; do
  observe answer Kopino ok >/dev/null 2>&1
  sleep 0.3
  [ $((waited++)) -lt 50 ] || fail "kopino.exe did not end after the write errors"
done
await_kopino_end
ok "a read-only settings file at Quit shows the error and the program still ends"
