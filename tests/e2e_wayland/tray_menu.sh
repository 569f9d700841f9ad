#!/usr/bin/env bash
# The tray menu as a tray host shows it, through its D-Bus menu: Stop (its check mark) and
# resume, Clear history answered No and Yes, Options and its dialog, Quit.
# Usage: tray_menu.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

menu() { /usr/bin/python3 "$e2e_root/tests/wayland_tools/sni_menu.py" $item "$@"; }
stop_checked() { menu list | grep -q $'^機能停止(_S)\t1$'; }
KEY_Y=21 ALT=56 ENTER=28

write_settings '[OPTION]' 'DCOUNT=20'
start_keys
start_watcher
start_editor
start_kopino
item=$(sed -n 's/^item //p' "$work/watcher.out" | head -n 1)
copy 'before the stop'

check "the menu's items" test "$(menu list | cut -f1 | tr '\n' ' ')" = \
  'オプション(_O) 履歴のクリア(_C) 機能停止(_S) 終了(_Q) '
check "Stop unchecked while running" eval '! stop_checked'
menu click S
check "Stop shows its check mark" poll_until 5 0.05 "the check mark" stop_checked
"$e2e_owner" 'copied while stopped' >"$work/stopped.out" 2>&1 &
started $!
poll_until 10 0.02 "the copy made while stopped" grep -q '^ready' "$work/stopped.out"
menu click S
check "resuming fetches the copy made while stopped" \
  poll_until 5 0.02 "the fetch" grep -q '^sent ' "$work/stopped.out"
check "resuming clears the check mark" poll_until 5 0.05 "no check mark" eval '! stop_checked'

menu click C
check "Clear history asks" poll_until 5 0.05 "the box 確認" window_titled 確認
key "tap $ENTER"  # No, the default
poll_until 5 0.05 "the box gone" eval '! window_titled 確認'
paste_entry 1 'before the stop' "Clear history answered No keeps the history"
menu click C
poll_until 5 0.05 "the box 確認" window_titled 確認
key "down $ALT" "tap $KEY_Y" "up $ALT"
# The button shows itself pressed for a moment before the box answers and goes.
check "Clear history answered Yes closes the box" \
  poll_until 5 0.05 "the box gone" eval '! window_titled 確認'
copy 'after the clearing'
# With one entry left, a tap wraps around to it.
paste_entry 1 'after the clearing' "Clear history answered Yes clears it"

menu click O
check "Options shows the Option dialog" poll_until 5 0.05 "the dialog" window_titled Option
screenshot option
# The compositor's close, as the title bar's close button asks it.
swaymsg '[title="^Option"] kill' >/dev/null
check "the compositor's close hides it" poll_until 5 0.05 "the dialog gone" eval '! window_titled Option'

menu click Q
wait "$kopino_pid"
status=$?
check "Quit ends Kopino with status 0 (it ended with $status)" test "$status" -eq 0
finish
