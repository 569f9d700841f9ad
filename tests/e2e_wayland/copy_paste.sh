#!/usr/bin/env bash
# Copies from other programs land in the history newest first, and each one pasted back from the
# popup (hold Ctrl, tap D, which the compositor's binding turns into `kopino --select`, release
# Ctrl) arrives in the editor exactly as it was copied: Japanese, an emoji, a tab. The popup
# gives the keyboard back to the editor, and a virtual keyboard with the user's keymap types
# Ctrl+V there.
# Usage: copy_paste.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

texts=('plain words, 1+1' '日本語のテキスト「コピー」' $'emoji 😀\tafter a tab')

write_settings '[OPTION]' 'DCOUNT=20'
start_keys
start_watcher
start_editor
start_kopino
for text in "${texts[@]}"; do copy "$text"; done

# The popup opens on the newest entry; a paste moves its entry to the top, so pasting the
# oldest (two taps more) three times gives the copies back in the order they were made only
# when the list is newest first.
for i in 0 1 2; do
  paste_entry 2 "${texts[$i]}" "copy $i pastes back exactly"
  check "the editor has the keyboard again" poll_until 5 0.02 "the editor's keyboard" editor_has_keyboard
done
paste_entry 0 "${texts[2]}" "the release of Ctrl without a further tap pastes the newest entry"
finish
