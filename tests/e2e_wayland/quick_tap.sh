#!/usr/bin/env bash
# A quick tap: Ctrl is released before Kopino has the trigger, so the popup opens with Ctrl
# already up. It pastes the newest entry at once, and the keys typed next reach the editor.
# Usage: quick_tap.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_keys
start_watcher
start_editor
start_kopino
copy 'older copy'
copy 'newest copy'

clear_editor
# Kopino is stopped until Ctrl is up: the trigger waits in its socket meanwhile.
kill -STOP "$kopino_pid"
key "down $CTRL"
chord $KEY_D
key "up $CTRL"
kill -CONT "$kopino_pid"
await_editor 'newest copy' "opened with Ctrl up, the popup pastes the newest entry at once"
check "the editor has the keyboard again" poll_until 5 0.02 "the editor's keyboard" editor_has_keyboard
key "tap 30"
await_editor 'newest copya' "the key typed next reaches the editor"
finish
