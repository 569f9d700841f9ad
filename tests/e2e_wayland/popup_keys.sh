#!/usr/bin/env bash
# The popup's keys while Ctrl is held: Down and Up move the choice, and the release pastes it;
# Escape closes the popup without pasting, and the keyboard goes back to the editor.
# Usage: popup_keys.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_keys
start_watcher
start_editor
start_kopino
copy 'first copy'
copy '二番目のコピー'
copy 'third copy'

clear_editor
key "down $CTRL"
chord $KEY_D
poll_until 10 0.02 "the popup to take the keyboard" popup_has_keyboard || fail "the popup opens"
screenshot popup
key "tap $DOWN" "tap $DOWN" "tap $UP" "up $CTRL"
await_editor '二番目のコピー' "Down, Down, Up and the release of Ctrl paste entry 1"

clear_editor
key "down $CTRL"
chord $KEY_D
poll_until 10 0.02 "the popup to take the keyboard" popup_has_keyboard || fail "the popup opens"
key "up $CTRL"
# Ctrl released pastes; the popup closed, a further Ctrl+D opens it again, and Escape closes it.
await_editor '二番目のコピー' "the release pastes the newest entry"
clear_editor
key "down $CTRL"
chord $KEY_D
poll_until 10 0.02 "the popup to take the keyboard" popup_has_keyboard || fail "the popup opens"
key "tap $ESCAPE" "up $CTRL"
check "Escape gives the keyboard back to the editor" poll_until 5 0.02 "the editor's keyboard" editor_has_keyboard
# Typed after Escape: the editor shows only this, so nothing was pasted before it.
key "tap 30"
await_editor 'a' "Escape closes the popup without pasting"
finish
