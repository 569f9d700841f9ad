#!/usr/bin/env bash
# What goes wrong around Kopino: no tray host (the error box, then the end), hotkeys another program holds (each refused one reported once
# in a box, the program goes on), and a password manager's copy (ignored).
# Usage: faults.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

# Without a tray host Kopino waits a few seconds for one, then says it cannot make its icon and
# ends, as the Windows program does when the shell refuses the icon.
launch "$work/kopino.log" "$work/bin/kopino"
kopino_pid=$launched_pid
await 10 "the box about the missing tray" dialog_window Kopino
answer_box Kopino Return
await_kopino_end
ok "without a tray host Kopino shows an error box and ends"

start_trayer
start_editor
start_kopino
first_kopino=$kopino_pid

# A second Kopino, with settings of its own, finds Ctrl+D and Ctrl+3 held by the first: one box
# for each, the Select hotkey's first, and it runs on.
mkdir -p "$work/second"
XDG_CONFIG_HOME=$work/second start_kopino 2
second_icon() { [ "$(tray_icons | wc -l)" = 2 ]; }
await 5 "the second Kopino's tray icon" second_icon
# A box of the second would show by now: its start-up has answered the tray before.
dialog_window Kopino >/dev/null && fail "a third box about a refused hotkey"
ok "a second Kopino reports each hotkey the first holds once and runs on"
kill "$kopino_pid"
await 5 "the second Kopino to end" eval '! kopino_running'
kopino_pid=$first_kopino

# A password manager's copy is not fetched, and not listed: the marker copied after it is
# fetched, and the entry below the marker is the copy before the secret.
copy 'before the secret'
start_copy 'hunter2' --secret
secret_log=$copy_log
copy 'after the secret'
text_fetched "$secret_log" && fail "the text of a password manager's copy was fetched"
paste_entry 1 'before the secret' "the entry below the marker"
ok "a password manager's copy is ignored"
