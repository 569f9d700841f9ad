#!/usr/bin/env bash
# The tray menu, by its accelerators: Stop and resume, Clear history answered No and Yes,
# Options and its Close, Quit. Takes the pictures of the tray menu and of the Option dialog.
# Usage: tray_menu.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_trayer
start_editor
start_kopino
copy 'before the stop'

# Stop: copies are not fetched and Ctrl+D reaches the editor; resuming fetches the last copy.
open_tray_menu
mkdir -p "$e2e_shots"
import -window root -crop 240x160+1040+864 +repage "$e2e_shots/x11-tray-menu.png" 2>/dev/null
xdotool key s
await 3 "the tray menu closing" eval '! tray_menu_open'
start_copy 'copied while stopped 1'
stopped_copy_log=$copy_log
start_copy 'copied while stopped 2'
# Ctrl+D and then a marker key reach the editor in order: Ctrl+D is no hotkey now.
clear_editor
focus_editor
xdotool key ctrl+d
xdotool type z
await_editor z "a key typed after Ctrl+D while stopped"
popup_hidden || fail "Ctrl+D opened the popup while stopped"
choose_menu_item s
await 5 "resuming fetching the last copy" text_fetched "$copy_log"
text_fetched "$stopped_copy_log" && fail "a copy made while stopped was fetched"
paste_entry 1 'before the stop' "the history after resuming"
ok "while stopped, copies are not fetched and Ctrl+D does not open the popup"
ok "resuming fetches only the last text copied while stopped"

# Clear history: No (the default button) keeps it, Yes clears it.
choose_menu_item c
await_box 確認
answer_box 確認 Return
paste_entry 1 'copied while stopped 2' "Clear history answered No"
choose_menu_item c
await_box 確認
answer_box 確認 alt+y
copy 'after the clearing'
# With one entry left, a tap wraps around to it.
paste_entry 1 'after the clearing' "Clear history answered Yes"
ok "Clear history keeps the history on No and clears it on Yes"

# Options shows the dialog; its Close button applies and saves the options.
choose_menu_item o
await 5 "Options showing the Option dialog" dialog_window Option
dialog=$(dialog_window Option)
screenshot_window "$dialog" x11-option.png
# Minimised from its title bar, the dialog comes back with the next Options.
xdotool windowminimize --sync "$dialog"
await 5 "the dialog minimised" eval '! dialog_window Option'
choose_menu_item o
await 5 "Options showing the minimised dialog again" dialog_window Option
ok "Options brings the minimised dialog back"
xdotool mousemove --window "$dialog" 308 164 click 1
await 5 "Close hiding the dialog" eval '! dialog_window Option'
for key in KEY=68 DCOUNT=20 CALC=0 SPKEY=3; do
  settings_text | grep -qx "$key" || fail "Close did not write $key: $(settings_text)"
done
ok "Options shows the dialog; Close hides it and saves the options"

choose_menu_item q
await_kopino_end
expect_position_saved
ok "Quit ends kopino and writes LEFT, TOP, WIDTH and HEIGHT"
