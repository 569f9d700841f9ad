#!/usr/bin/env bash
# A password manager's copy (offering x-kde-passwordManagerHint) is never read: it never reaches
# the history, and the entries around it keep their places.
# Usage: password_hint.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_keys
start_watcher
start_editor
start_kopino
copy 'before the password'
"$e2e_owner" --hint 'hunter2' >"$work/secret.out" 2>&1 &
started $!
poll_until 10 0.02 "the password's copy" grep -q '^ready' "$work/secret.out"
# Kopino handles the selections in order: once it has read the next copy, it has passed the
# password's.
copy 'after the password'
check "Kopino never asked for the password's text" bash -c "! grep -q '^sent' '$work/secret.out'"
paste_entry 1 'before the password' "the entry before the password is the second"
finish
