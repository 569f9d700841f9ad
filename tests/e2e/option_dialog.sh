#!/usr/bin/env bash
# The Option dialog's letter list: a letter changed and dropped with the title bar's close is
# gone at the next Options, which shows the hotkey in force; the arrow keys walk from CTRL+A to CTRL+Y over the
# letters copy and paste need; CTRL+C chosen in the dropped list with the mouse is refused.
# Usage: option_dialog.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

letter_shown() { observe control-text Option ComboBox 0 | tr -d '\r'; }
letter_shown_is() { [ "$(letter_shown)" = "$1" ]; }
await_letter() {
  poll_until 5 0.1 "the letter list showing $1" letter_shown_is "$1" ||
    fail "$2: the letter list shows \"$(letter_shown)\", not \"$1\""
}

# A click drops the list and gives it the focus; Escape closes it again, keeping the letter.
focus_letter_list() {
  local x y
  read -r x y < <(observe control Option ComboBox 0) || fail "no letter list on the first page"
  xdotool mousemove "$x" "$y" click 1
  await 3 "the letter list dropping" observe dropped-item 0
  xdotool key Escape
  await 3 "the letter list closing" eval '! observe dropped-item 0'
}

# Written first, so that the file keeps this name (Wine would make a new one "kopino.INI").
write_settings '[WINDOW]' 'DEFAULT=0'
start_notepad
start_kopino

# CTRL+M chosen, then the dialog closed from its title bar: nothing applies, and the next
# Options shows CTRL+D again.
open_options
await_letter CTRL+D "the first Options"
focus_letter_list
for _ in 1 2 3 4 5 6 7 8 9; do xdotool key Down; done
await_letter CTRL+M "nine steps down from CTRL+D"
# The close button sits at the right end of the title bar. (Alt+F4 from X would reach the
# virtual desktop's own window, not the dialog.)
read -r x y w h < <(observe rect Option) || fail "the dialog has no window"
xdotool mousemove $((x + w - 14)) $((y + 12)) click 1
await 5 "the title bar's close button hiding the dialog" eval '! observe rect Option'
kopino_running || fail "kopino.exe ended on the title bar's close"
settings_text | grep -q '^KEY=' && fail "the title bar's close wrote the options: $(settings_text)"
observe hotkey-taken d || fail "Ctrl+D is no longer registered after the title bar's close"
open_options
await_letter CTRL+D "the Options after the title bar's close"
ok "a letter dropped with the title bar's close is gone at the next Options, which shows CTRL+D"

# From CTRL+A down to CTRL+Y by keys: C, V and X are passed over, and no box comes up.
focus_letter_list
xdotool key Home
await_letter CTRL+A "Home"
for _ in $(seq 21); do xdotool key Down; done
await_letter CTRL+Y "21 steps down from CTRL+A"
observe box Kopino >/dev/null && fail "a box came up while walking the letters: $(observe box Kopino)"
xdotool key Up
await_letter CTRL+W "a step up from CTRL+Y"
ok "the arrow keys walk from CTRL+A to CTRL+Y over C, V and X without a box"

# CTRL+C chosen in the dropped list with the mouse: refused, and CTRL+A selected.
read -r x y < <(observe control Option ComboBox 0) || fail "no letter list on the first page"
xdotool mousemove "$x" "$y" click 1
await 3 "the letter list dropping" observe dropped-item 2
read -r x y < <(observe dropped-item 2) || fail "CTRL+C is out of sight in the dropped list"
xdotool mousemove "$x" "$y" click 1
await_box Kopino このキーには設定できません
answer_box Kopino ok
await_letter CTRL+A "the refused CTRL+C"
close_options
# The dialog hides before the file is written.
key_written() { settings_text | grep -qx "KEY=$1"; }
poll_until 5 0.1 "Close writing KEY=65" key_written 65 ||
  fail "Close did not write KEY=65: $(settings_text)"
ok "CTRL+C chosen with the mouse is refused and CTRL+A applies"

open_tray_menu
click_menu_item last
await_kopino_end
