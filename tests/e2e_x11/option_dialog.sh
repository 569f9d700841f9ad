#!/usr/bin/env bash
# The Option dialog's letter list, seen through what Close writes: a letter changed and dropped
# with Alt+F4 is gone at the next Options, which shows the hotkey in force; the arrow keys walk
# from CTRL+A to CTRL+Y over the letters copy and paste need; CTRL+C on which the dropped list
# closes is refused.
# Usage: option_dialog.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

# GTK's dropped list is a menu window of its own.
letter_menu_open() { window_of_type kopino COMBO; }

open_dialog() {
  choose_menu_item o
  await 5 "Options showing the Option dialog" dialog_window Option
  dialog=$(dialog_window Option)
}

# A click on the letter list (in the window, where the first page shows it) drops it and gives
# it the focus; Escape closes it again, keeping the letter.
focus_letter_list() {
  xdotool mousemove --window "$dialog" 96 64 click 1
  await 3 "the letter list dropping" letter_menu_open
  xdotool key Escape
  await 3 "the letter list closing" eval '! letter_menu_open'
}

# Close applies and saves what the dialog shows; the letter is read back from the file.
close_and_expect_key() {
  local key=$1 what=$2
  xdotool mousemove --window "$dialog" 308 164 click 1
  await 5 "Close hiding the dialog" eval '! dialog_window Option'
  # The dialog hides before the file is written.
  key_written() { settings_text | grep -qx "KEY=$key"; }
  poll_until 5 0.1 "Close writing KEY=$key" key_written ||
    fail "$what: Close wrote $(settings_text | grep '^KEY=' || echo 'no KEY'), not KEY=$key"
}

start_trayer
start_editor
start_kopino

# CTRL+M chosen, then the dialog closed with Alt+F4: nothing applies, and the next Options
# shows CTRL+D again, which Close keeps.
open_dialog
focus_letter_list
for _ in 1 2 3 4 5 6 7 8 9; do xdotool key Down; done
xdotool key alt+F4
await 5 "Alt+F4 hiding the dialog" eval '! dialog_window Option'
settings_text | grep -q '^KEY=' && fail "Alt+F4 wrote the options: $(settings_text)"
open_dialog
close_and_expect_key 68 "the Options after a letter dropped with Alt+F4"
ok "a letter dropped with Alt+F4 is gone at the next Options, which shows CTRL+D in force"

# From CTRL+A down to CTRL+Y by keys: C, V and X are passed over, and no box comes up.
open_dialog
focus_letter_list
xdotool key Home
for _ in $(seq 21); do xdotool key Down; done
close_and_expect_key 89 "21 steps down from CTRL+A"
dialog_window Kopino >/dev/null && fail "a box came up while walking the letters"
ok "the arrow keys walk from CTRL+A to CTRL+Y over C, V and X without a box"

# The dropped list closing on CTRL+C (its highlight moved there from CTRL+Y, then Return):
# refused, and CTRL+A selected.
open_dialog
xdotool mousemove --window "$dialog" 96 64 click 1
await 3 "the letter list dropping" letter_menu_open
for _ in $(seq 22); do xdotool key Up; done
xdotool key Return
await_box Kopino
answer_box Kopino Return
close_and_expect_key 65 "CTRL+C chosen"
ok "CTRL+C on which the dropped list closes is refused and CTRL+A applies"

choose_menu_item q
await_kopino_end
