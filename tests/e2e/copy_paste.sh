#!/usr/bin/env bash
# Copies from another program land in the history newest first, and each one pasted back from
# the popup arrives in notepad exactly as it was copied: Japanese, an emoji, a tab.
# Usage: copy_paste.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

texts=('plain words, 1+1' '日本語のテキスト「コピー」' $'emoji 😀\tafter a tab')
# The list shows a tab as an arrow.
shown=('plain words, 1+1' '日本語のテキスト「コピー」' 'emoji 😀→after a tab')

write_settings '[OPTION]' 'DCOUNT=20'
start_notepad
start_kopino
for i in 0 1 2; do
  copy "${texts[$i]}"
  await_top "${shown[$i]}" "copy $i"
done
expected=$(printf '%s\n' "${shown[2]}" "${shown[1]}" "${shown[0]}")
[ "$(popup_lines)" = "$expected" ] || fail "the list is not newest first: $(popup_lines)"
ok "three copies are listed newest first"

# Pastes each entry back. A paste moves its entry to the top, so the oldest is always entry 2.
for i in 0 1 2; do
  clear_notepad
  focus_notepad
  open_popup d
  tap d 1
  tap d 2
  release_ctrl
  await_notepad "${texts[$i]}" "pasting copy $i"
  await 3 "the popup hiding after the paste" popup_hidden
  await_top "${shown[$i]}" "the pasted entry moves to the top"
done
ok "each entry pastes into notepad exactly as copied and moves to the top"
