#!/usr/bin/env bash
# The tray menu by mouse: Stop and resume, Clear history answered No and Yes, Options with a new
# letter and capacity applied by Close, Quit. Takes the pictures of the tray menu and of the
# Option dialog's four pages.
# Usage: tray_menu.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_notepad
start_kopino
copy 'before the stop'
await_top 'before the stop' "a copy"

# Stop: copies are not captured and Ctrl+D reaches notepad; resuming captures the last copy.
# Each copy is awaited on the clipboard as Windows programs see it: its change notification is
# then on its way, and Kopino handles it before the clicks that follow.
windows_clipboard_is() { [ "$(observe clipboard)" = "$1" ]; }
open_tray_menu
screenshot_area $((menu_left - 8)) $((menu_top - 8)) $((1280 - menu_left + 8)) \
  $((1024 - menu_top + 8)) tray-menu.png
click_menu_item 2
for text in 'copied while stopped 1' 'copied while stopped 2'; do
  copy "$text"
  await 5 "\"$text\" on the clipboard" windows_clipboard_is "$text"
done
observe hotkey-taken d && fail "Ctrl+D stays registered while stopped"
# Ctrl+D and then a marker key reach notepad in order: Ctrl+D is no hotkey now.
focus_notepad
clear_notepad
xdotool keydown ctrl keydown d keyup d keyup ctrl
xdotool type z
await_notepad z "a key typed after Ctrl+D while stopped"
popup_hidden || fail "Ctrl+D opened the popup while stopped"
open_tray_menu
click_menu_item 2
await_top 'copied while stopped 2' "resuming"
popup_lines | grep -qxF 'copied while stopped 1' && fail "a copy was captured while stopped"
ok "while stopped, copies are not captured and Ctrl+D does not open the popup"
ok "resuming captures only the last text copied while stopped"

# Clear history: No keeps it, Yes clears it.
before=$(popup_lines)
open_tray_menu
click_menu_item 1
await_box 確認 履歴のクリアを実行します
answer_box 確認 no
[ "$(popup_lines)" = "$before" ] || fail "Clear history answered No changed the history"
open_tray_menu
click_menu_item 1
await_box 確認 履歴のクリアを実行します
answer_box 確認 yes
popup_empty() { [ "$(popup_state | cut -d' ' -f4)" = 0 ]; }
poll_until 3 0.1 "an empty history" popup_empty ||
  fail "Clear history answered Yes left $(popup_state | cut -d' ' -f4) entries"
ok "Clear history keeps the history on No and clears it on Yes"
copy 'Kopino の履歴'
await_top 'Kopino の履歴' "a copy after the clearing"
copy '12.5*(3+4)'
await_top '12.5*(3+4)' "a second copy after the clearing"

# Options: the four pages, then the letter J and a capacity of 15, applied by Close.
open_options
pages=$(observe tab-count Option)
[ "$pages" = 4 ] || fail "the Option dialog has ${pages:-no} pages, not 4"
# A click on the first tab gives the tabs the focus; Right goes on to the next page.
read -r x y < <(observe first-tab Option) || fail "the dialog has no tabs"
xdotool mousemove "$x" "$y" click 1
for page in 1 2 3 4; do
  [ "$page" = 1 ] || xdotool key Right
  sleep 0.5
  screenshot_window Option "option-page$page.png"
done
xdotool mousemove "$x" "$y" click 1
sleep 0.3
read -r x y < <(observe control Option ComboBox 0) || fail "no letter list on the first page"
xdotool mousemove "$x" "$y" click 1
sleep 0.3
xdotool key Escape
for _ in 1 2 3 4 5 6; do xdotool key Down; sleep 0.1; done  # D to J
read -r x y < <(observe control Option Edit 0) || fail "no capacity field on the first page"
xdotool mousemove "$x" "$y" click 1
xdotool key End BackSpace BackSpace BackSpace BackSpace
xdotool type 15
close_options
settings_text | grep -qx 'KEY=74' || fail "Close did not write KEY=74: $(settings_text)"
settings_text | grep -qx 'DCOUNT=15' || fail "Close did not write DCOUNT=15: $(settings_text)"
ok "Close applies and saves the letter J and the capacity 15"

copy 'after the options'
await_top 'after the options' "a copy after Close"
observe hotkey-taken d && fail "Ctrl+D stays registered after the letter became J"
observe hotkey-taken j || fail "Ctrl+J is not registered after Close"
focus_notepad
open_popup j
xdotool keydown Escape keyup Escape
await 3 "Escape closing the popup" popup_hidden
release_ctrl
ok "Ctrl+J opens the popup and Ctrl+D no longer does"

open_tray_menu
click_menu_item last
await_kopino_end
expect_position_saved
ok "Quit ends kopino.exe and writes LEFT, TOP, WIDTH and HEIGHT"
