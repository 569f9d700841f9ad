#!/usr/bin/env bash
# A copy outlives its program when Kopino has read it: the clipboard keeps its text, and the
# history gains no entry. After a password manager's copy ends, or one whose program ends while
# Kopino is stopped, the clipboard stays empty, and the entry before it does not take its place.
# Usage: clipboard_lasts.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

menu() { /usr/bin/python3 "$e2e_root/tests/wayland_tools/sni_menu.py" $item "$@"; }
stop_checked() { menu list | grep -q $'^機能停止(_S)\t1$'; }
end_owner() { kill "$1" && wait "$1" 2>/dev/null; }
clipboard() { wl-paste -n 2>/dev/null; }
clipboard_empty() { ! wl-paste --list-types >/dev/null 2>&1; }
# After the end of a copy Kopino must not keep: the clipboard empties, and stays so. Kopino
# handles the selections in order, and a take of its own would reach the compositor before its
# read of the next copy: that copy, once read, would have been told of the take, or replaced.
nobody_took_it() {  # nobody_took_it WHAT
  poll_until 10 0.02 "the clipboard empty" clipboard_empty ||
    fail "the clipboard empty after $1 ended: '$(clipboard)'"
  local out="$work/after.$RANDOM.out" told
  "$e2e_owner" --selections "after $1" >"$out" 2>&1 &
  started $!
  poll_until 10 0.02 "Kopino to read the copy after $1" grep -q '^sent ' "$out"
  # The selections it was told of: the empty one when it started, then its own.
  told=$(grep -E '^(empty|selection|cancelled)$' "$out" | tr '\n' ' ')
  if [ "$told" = 'empty selection ' ]; then
    ok "nobody took the clipboard after $1 ended"
  else
    fail "nobody took the clipboard after $1 ended: the next copy was told '$told'"
  fi
}

write_settings '[OPTION]' 'DCOUNT=20'
start_keys
start_watcher
start_editor
start_kopino
item=$(sed -n 's/^item //p' "$work/watcher.out" | head -n 1)

copy 'the first copy'
copy 'outlives its program'
end_owner "${pids[-1]}"
if poll_until 10 0.05 "the ended copy's text on the clipboard" \
  bash -c '[ "$(wl-paste -n 2>/dev/null)" = "outlives its program" ]'; then
  ok "a copy stays on the clipboard after its program has ended"
else
  fail "a copy stays on the clipboard after its program has ended: '$(clipboard)'"
fi
paste_entry 1 'the first copy' "keeping the copy adds no entry to the history"

copy 'before the password'
"$e2e_owner" --hint 'hunter2' >"$work/secret.out" 2>&1 &
secret=$!
started $secret
poll_until 10 0.02 "the password's copy" grep -q '^ready' "$work/secret.out"
end_owner $secret
nobody_took_it "the password's copy"
check "Kopino never asked for the password's text" bash -c "! grep -q '^sent' '$work/secret.out'"

menu click S
poll_until 5 0.05 "the check mark" stop_checked
"$e2e_owner" 'copied while stopped' >"$work/stopped.out" 2>&1 &
stopped=$!
started $stopped
poll_until 10 0.02 "the copy made while stopped" grep -q '^ready' "$work/stopped.out"
end_owner $stopped
menu click S
poll_until 5 0.05 "no check mark" eval '! stop_checked'
nobody_took_it "the copy made while stopped"
finish
