#!/usr/bin/env bash
# A hand-edited settings file is read as written: KEY=0x4A gives Ctrl+J, DCOUNT=5 keeps five
# entries, CALC=1 evaluates copies, SPKEY=-1 registers no formula hotkey; a garbage line is
# ignored.
# Usage: settings_file.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings 'this line is no setting at all ]]' '[OPTION]' 'KEY=0x4A' 'DCOUNT=5' 'CALC=1' \
  'SPKEY=-1'
e2e_letter=j
start_notepad
start_kopino
observe hotkey-taken j || fail "Ctrl+J is not registered"
observe hotkey-taken d && fail "Ctrl+D is registered"
observe hotkey-taken 3 && fail "Ctrl+3 is registered although SPKEY=-1"
ok "KEY=0x4A registers Ctrl+J; SPKEY=-1 registers no formula hotkey"

for i in 1 2 3 4 5 6 7; do
  copy "entry $i"
  await_top "entry $i" "copy $i"
done
expected=$(printf 'entry %s\n' 7 6 5 4 3)
[ "$(popup_lines)" = "$expected" ] || fail "DCOUNT=5 kept: $(popup_lines | tr '\n' '|')"
ok "DCOUNT=5 keeps the five newest entries"

copy '6*7'
await_top 42 "CALC=1"
ok "CALC=1 evaluates a copied formula"

focus_notepad
open_popup j
tap j 1
release_ctrl
await_notepad 'entry 7' "Ctrl+J, a tap, release"
ok "Ctrl+J opens the popup and pastes"
