#!/usr/bin/env bash
# Formulas: on copy, a copied formula is replaced by its value on the clipboard and in the
# history; on paste, a formula pastes as its value; Ctrl+3 turns the clipboard's formula into
# its value.
# Usage: formulas.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

clipboard_is() { [ "$(clipboard)" = "$1" ]; }

write_settings '[OPTION]' 'CALC=1'
start_trayer
start_editor
start_kopino
copy 'a first copy'
copy '12.5*(3+4)'
poll_until 5 0.1 "the value on the clipboard" clipboard_is 87.5 ||
  fail "on copy: the clipboard holds \"$(clipboard)\", not \"87.5\""
copy 'not a formula'
paste_entry 1 87.5 "on copy, the value in the history"
paste_entry 2 'a first copy' "on copy, the formula itself is not kept"
ok "on copy, a copied formula is replaced by its value; a plain word stays"
choose_menu_item q
await_kopino_end

write_settings '[OPTION]' 'CALC=2'
start_kopino
copy '1+2'
copy 'word'
paste_entry 1 3 "on paste, picking 1+2"
paste_entry 1 word "on paste, picking a plain word"
ok "on paste, a formula pastes its value and a plain word pastes as it is"

copy '2*21'
xdotool key ctrl+3
poll_until 5 0.1 "42 on the clipboard" clipboard_is 42 ||
  fail "Ctrl+3: the clipboard holds \"$(clipboard)\""
paste_entry 0 42 "Ctrl+3's value is captured"
ok "Ctrl+3 turns the clipboard's formula into its value, which is captured"
