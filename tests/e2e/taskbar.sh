#!/usr/bin/env bash
# Kopino on the task bar: one button "Kopino" while the popup or the Option dialog is shown, none
# otherwise; minimise and Options again; the tray click bringing the dialog back in front; the
# letter guard's box giving the activation back to the dialog; a close request to the task-bar
# entry ending Kopino without saving the position. Takes the pictures of the task bar.
# Usage: taskbar.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_notepad
start_kopino
copy 'on the task bar'
await_top 'on the task bar' "a copy"

taskbar_is() { [ "$(observe taskbar)" = "$1" ]; }
await_taskbar() {
  poll_until 3 0.1 "the task bar showing \"$1\"" taskbar_is "$1" ||
    fail "$2: the task bar shows \"$(observe taskbar)\", not \"$1\""
}
front_is() { observe foreground | grep -q "^front KopinoWindow \"$1\""; }
await_front() {
  poll_until 3 0.1 "\"$1\" in front" front_is "$1" || fail "$2: $(observe foreground)"
}
# The lower part of the screen: the window at its centre and the task bar.
screenshot_taskbar() { screenshot_area 0 360 1280 664 "$1"; }

# The capture above came after everything start-up did: a window it would show is shown by now.
taskbar_is '' || fail "with nothing shown, Kopino has task-bar buttons: $(observe taskbar)"
ok "with nothing shown, Kopino has no task-bar button"

open_popup
await_taskbar Kopino "the popup open"
screenshot_taskbar taskbar-popup.png
release_ctrl
await_notepad 'on the task bar' "the paste"
await_taskbar '' "the popup closed"
ok "while the popup is open the task bar has one button \"Kopino\", none once it closes"

open_options
await_taskbar Kopino "the dialog open"
await_front Option "Options"
screenshot_taskbar taskbar-dialog.png
ok "while the Option dialog is open the task bar has one button \"Kopino\""

# The letter guard: CTRL+C clicked in the dropped list is refused; OK gives the dialog the
# activation back.
read -r x y < <(observe control Option ComboBox 0) || fail "no letter list on the first page"
xdotool mousemove "$x" "$y" click 1
await 3 "the letter list dropping" observe dropped-item 2
read -r x y < <(observe dropped-item 2) || fail "CTRL+C is out of sight in the dropped list"
xdotool mousemove "$x" "$y" click 1
await_box Kopino 'このキーには設定できません'
answer_box Kopino ok
await_front Option "after OK on the letter guard's box"
ok "after OK on the letter guard's box the Option dialog is in front again"

# Covered by notepad, the dialog comes to the front with the tray menu.
focus_notepad
front_is Option && fail "a click into notepad left the dialog in front"
open_tray_menu
front_is Option || fail "the tray click left the dialog behind: $(observe foreground)"
xdotool mousemove 640 200 click 1
await 3 "a click elsewhere closing the tray menu" eval '! observe menu'
ok "a click on the tray icon brings the Option dialog to the front"

observe minimize Option || fail "no Option dialog to minimise"
await 3 "minimising hiding the Option dialog" eval '! observe rect Option'
await_taskbar '' "the dialog minimised"
open_tray_menu
click_menu_item 0
await 5 "Options showing the minimised dialog again" observe rect Option
await_taskbar Kopino "the dialog shown again"
await_front Option "Options after minimising"
ok "a minimised dialog hides the task-bar button; Options shows both again"

observe close-app || fail "Kopino has no task-bar button to close"
await_kopino_end
settings_text | grep -q '^LEFT=' && fail "the close request saved the position: $(settings_text)"
ok "a close request to the task-bar button ends Kopino without saving the position"
