#!/usr/bin/env bash
# Copies from another program land in the history newest first, and each one pasted back from
# the popup (hold Ctrl, tap the letter, release Ctrl) arrives in the editor exactly as it was
# copied: Japanese, an emoji, a tab.
# Usage: copy_paste.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

texts=('plain words, 1+1' '日本語のテキスト「コピー」' $'emoji 😀\tafter a tab')

write_settings '[OPTION]' 'DCOUNT=20'
start_trayer
start_editor
start_kopino
for text in "${texts[@]}"; do copy "$text"; done

# The popup opens on the newest entry; a paste moves its entry to the top, so pasting the
# oldest (two taps down) three times gives the copies back in the order they were made only
# when the list is newest first.
for i in 0 1 2; do
  paste_entry 2 "${texts[$i]}" "pasting copy $i"
done
ok "each copy pastes back exactly, and the list is newest first"
paste_entry 0 "${texts[2]}" "the release without a tap"
ok "the release of Ctrl without a tap pastes the newest entry"
