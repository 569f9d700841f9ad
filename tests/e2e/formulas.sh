#!/usr/bin/env bash
# Formulas become values: on copy (the value replaces the copy on the clipboard), on paste (the
# value is pasted), and in place on the clipboard by the formula hotkey Ctrl+3.
# Usage: formulas.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

# The clipboard as Windows programs see it. (Read from X, it passes through Wine's bridge to the
# X clipboard as well, whose own races are not Kopino's.)
windows_clipboard_is() { [ "$(observe clipboard)" = "$1" ]; }

# On copy, a formula copied by a Windows program first.
write_settings '[OPTION]' 'CALC=1'
start_notepad
start_kopino
copy 'a first copy'
await_top 'a first copy' "the first copy"
observe copy '12.5*(3+4)' || fail "the formula could not be copied"
await_top 87.5 "on copy"
poll_until 2 0.1 "the value on the clipboard" windows_clipboard_is 87.5 ||
  fail "on copy: the clipboard holds \"$(observe clipboard)\", not \"87.5\""
popup_lines | grep -qxF '12.5*(3+4)' && fail "on copy, the formula itself was kept"
# Copies from X programs, each read back at once by an X program as a clipboard manager would.
# Now and then Wine's bridge, still taking a copy in while the value is written, notifies once
# more with text that can no longer be had. That read finds no text, which is not the empty
# text: nothing is written over the value, and every value stays on the clipboard.
for i in 1 2 3 4 5 6 7 8 9 10; do
  copy "$i*2+0.5"
  sleep 0.1
  timeout 2 xclip -o -selection clipboard >/dev/null 2>&1
  value="$((i * 2)).5"
  await_top "$value" "on copy from X, try $i"
  poll_until 2 0.1 "the value on the clipboard" windows_clipboard_is "$value" ||
    fail "on copy from X, try $i: the clipboard holds \"$(observe clipboard)\", not \"$value\""
done
ok "on copy, values of formulas copied by X programs reach the clipboard every time"
copy 'not a formula'
await_top 'not a formula' "on copy, a plain word"
ok "on copy, a copied formula is replaced by its value; a plain word stays"
# A program offering its text by delayed rendering, which it then fails to render, beside a
# format of its own with data. Kopino asks for the text, gets none, and must leave that
# program's clipboard alone: the answer of an empty text written back would wipe it. The
# observer looks at its clipboard once Kopino has handled the change; a copy made next, once
# listed, shows that nothing was captured in between. (A copy by a Windows program comes first,
# so that the text Kopino holds as the last one is known.)
observe copy 'before the unrendered text' || fail "the copy before the unrendered text failed"
await_top 'before the unrendered text' "the copy before the unrendered text"
seen=$(observe offer-unrendered) || fail "a text offered but never rendered: $seen"
copy 'after the unrendered text'
await_top 'after the unrendered text' "the copy after the unrendered text"
[ "$(popup_lines | sed -n 2p)" = 'before the unrendered text' ] ||
  fail "something was captured of the unrendered text: $(popup_lines | tr '\n' '|')"
ok "on copy, a text that is never rendered leaves the other program's clipboard as it was ($seen)"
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
poll_until 5 0.1 "42 on the clipboard" windows_clipboard_is 42 ||
  fail "Ctrl+3: the clipboard holds \"$(observe clipboard)\""
await_top 42 "Ctrl+3's value is captured"
# Kopino handles the hotkeys in order: a paste of entry 0 comes after anything Ctrl+3 pasted.
open_popup d
release_ctrl
await_notepad 42 "a paste after Ctrl+3: only it arrives"
ok "Ctrl+3 turns 2*21 on the clipboard into 42 and pastes nothing"
