#!/usr/bin/env bash
# Formulas become values: on copy (the value replaces the copy on the clipboard), on paste (the
# value is pasted), and in place on the clipboard by the formula hotkey Ctrl+3.
# Usage: formulas.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

clipboard_is() { [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
await_clipboard() {
  wait_for 50 clipboard_is "$1" || {
    echo "  inside Wine the clipboard holds \"$(observe clipboard)\"; the list: $(popup_lines | tr '\n' '|')"
    echo "  xclip says: $(timeout 5 xclip -o -selection clipboard 2>&1)"
    fail "$2: the clipboard holds \"$(timeout 5 xclip -o -selection clipboard 2>/dev/null)\", not \"$1\""
  }
}

# On copy.
write_settings '[OPTION]' 'CALC=1'
start_notepad
start_kopino
copy 'a first copy'
await_top 'a first copy' "the first copy"
# Now and then Wine's bridge to the X clipboard, taking in the copy from X while the value is
# written, ends with the clipboard empty on both sides: no text at all, never a wrong one. A user
# would copy again; so does the test, up to twice. Any text but the value fails at once.
for attempt in 1 2 3; do
  copy '12.5*(3+4)'
  await_top 87.5 "on copy"
  wait_for 50 eval '[ -n "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" ]' &&
    sleep 1 && clipboard_is 87.5 && break
  observe clipboard >/dev/null && await_clipboard 87.5 "on copy"
  [ "$attempt" -lt 3 ] || fail "on copy: the clipboard stayed empty in three tries"
  echo "note: Wine's X clipboard bridge emptied the clipboard; copying again"
done
await_top 87.5 "on copy"
popup_lines | grep -qxF '12.5*(3+4)' && fail "on copy, the formula itself was kept"
copy 'not a formula'
await_top 'not a formula' "on copy, a plain word"
ok "on copy, a copied formula is replaced by its value; a plain word stays"
open_tray_menu
click_menu_item last
await_kopino_end

# On paste.
write_settings '[OPTION]' 'CALC=2'
start_kopino
copy '1+2'
await_top '1+2' "on paste, the copy"
copy 'word'
await_top 'word' "on paste, the second copy"
clear_notepad
focus_notepad
open_popup d
tap d 1
release_ctrl
await_notepad 3 "on paste, picking 1+2"
await_top 3 "on paste, the value pasted"
popup_lines | grep -qxF '1+2' || fail "on paste, the formula's own entry was lost"
clear_notepad
focus_notepad
open_popup d
tap d 1
release_ctrl
await_notepad word "on paste, picking a plain word"
ok "on paste, a formula pastes its value and a plain word pastes as it is"

# The formula hotkey, in place on the clipboard; nothing is pasted.
clear_notepad
focus_notepad
copy '2*21'
await_top '2*21' "the copy for the formula hotkey"
xdotool keydown ctrl keydown 3 keyup 3 keyup ctrl
await_clipboard 42 "Ctrl+3"
await_top 42 "Ctrl+3's value is captured"
sleep 0.3
[ -z "$(notepad_text)" ] || fail "Ctrl+3 typed \"$(notepad_text)\" into notepad"
ok "Ctrl+3 turns 2*21 on the clipboard into 42 and pastes nothing"
