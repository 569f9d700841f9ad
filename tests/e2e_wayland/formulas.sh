#!/usr/bin/env bash
# Formulas: on copy, a copied formula is replaced by its value on the clipboard and in the
# history; on paste, a formula pastes as its value; Ctrl+3, bound to `kopino --formula`, turns
# the clipboard's formula into its value.
# Usage: formulas.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

clipboard_is() { [ "$(wl-paste -n 2>/dev/null)" = "$1" ]; }

write_settings '[OPTION]' 'CALC=1'
start_keys
start_watcher
start_editor
start_kopino
copy 'a first copy'
copy '12.5*(3+4)'
check "on copy, the clipboard holds the value" poll_until 5 0.05 "87.5 on the clipboard" clipboard_is 87.5
copy 'not a formula'
paste_entry 1 87.5 "on copy, the value is in the history"
paste_entry 2 'a first copy' "on copy, the formula itself is not kept"
kill -TERM "$kopino_pid"
wait "$kopino_pid"

write_settings '[OPTION]' 'CALC=2'
start_kopino
copy '1+2'
copy 'word'
paste_entry 1 3 "on paste, 1+2 pastes its value"
paste_entry 1 word "on paste, a plain word pastes as it is"

copy '2*21'
key "down $CTRL"
chord $KEY_3
key "up $CTRL"
check "Ctrl+3 turns the clipboard's formula into its value" \
  poll_until 5 0.05 "42 on the clipboard" clipboard_is 42
paste_entry 0 42 "Ctrl+3's value is captured"
finish
