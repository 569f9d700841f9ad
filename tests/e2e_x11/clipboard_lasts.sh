#!/usr/bin/env bash
# The clipboard outlives its owner, as on Windows: a copy whose program has ended stays on the
# clipboard when Kopino had fetched it (not a password manager's, nor one whose program ended
# while Kopino was stopped, and never an older entry in its place); and Kopino's own text goes
# to the session's clipboard manager when Kopino ends, by Quit or by SIGTERM.
# Usage: clipboard_lasts.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"
tools=$(dirname "$e2e_clip_owner")
for tool in clip_manager clip_watch; do
  [ -x "$tools/$tool" ] || fail "$tools/$tool is missing"
done

start_trayer
start_editor
start_kopino

# Every owner of the clipboard, in the X server's order.
launch "$work/watch.log" "$tools/clip_watch"
await 5 "clip_watch watching" grep -qx ready "$work/watch.log"
gone_count() { grep -c '^gone ' "$work/watch.log"; }
# The owner before the newest one was none: nobody took the clipboard between the end of the
# last owner and the copy after it (which Kopino has fetched, so it saw that end before).
nobody_took_the_orphan() {
  [ "$(tail -n 2 "$work/watch.log" | head -n 1 | cut -d' ' -f1)" = gone ]
}

# xclip -loops 1 ends after one transfer, Kopino's fetch; its text stays on the clipboard.
printf 'outlives xclip' >"$work/xclip.in"
launch "$work/xclip.log" sh -c 'xclip -quiet -loops 1 -selection clipboard -i "$1"; echo ended' \
  sh "$work/xclip.in"
await 10 "xclip ending after Kopino's fetch" grep -qx ended "$work/xclip.log"
await 5 "the ended xclip's text on the clipboard" eval '[ "$(clipboard)" = "outlives xclip" ]'
ok "a copy stays on the clipboard after its program has ended"

# Kept after Clear history too, and still without an entry: the history holds only the copy
# made after it, which one tap wraps around to.
copy 'kept after the clearing'
choose_menu_item c
await_box 確認
answer_box 確認 alt+y
kill "$launched_pid"
await 5 "the cleared copy on the clipboard after its end" eval '[ "$(clipboard)" = "kept after the clearing" ]'
copy 'the only entry'
paste_entry 1 'the only entry' "the history after keeping a cleared copy"
ok "keeping a copy adds no entry to the history"

# A password manager's copy is not fetched: when its program ends, the clipboard stays empty,
# and the entry before it does not take its place.
copy 'before the secret'
start_copy 'hunter2' --secret
gones=$(gone_count)
kill "$launched_pid"
await 5 "the end of the password manager's copy" eval '[ "$(gone_count)" -gt "$gones" ]'
copy 'after the secret'
nobody_took_the_orphan || fail "the clipboard was taken after a password manager's copy ended: $(tail -n 3 "$work/watch.log")"
ok "after a password manager's copy has ended, the clipboard stays empty"

# A copy whose program ends while Kopino is stopped is gone with it.
choose_menu_item s
start_copy 'copied while stopped'
gones=$(gone_count)
kill "$launched_pid"
await 5 "the end of the copy made while stopped" eval '[ "$(gone_count)" -gt "$gones" ]'
choose_menu_item s
copy 'after the resume'
nobody_took_the_orphan || fail "the clipboard was taken after a copy made while stopped ended: $(tail -n 3 "$work/watch.log")"
ok "a copy whose program ended while Kopino was stopped is not kept"

# With a clipboard manager in the session, Kopino hands its own text over when it ends.
launch "$work/manager.log" "$tools/clip_manager"
await 5 "clip_manager owning CLIPBOARD_MANAGER" grep -q '^ready ' "$work/manager.log"
# Keeping another program's copy is the manager's then (this one keeps only what it is given).
copy 'left to the manager'
gones=$(gone_count)
kill "$launched_pid"
await 5 "the end of the copy left to the manager" eval '[ "$(gone_count)" -gt "$gones" ]'
copy 'after the copy left to the manager'
nobody_took_the_orphan || fail "Kopino took the clipboard from under the manager: $(tail -n 3 "$work/watch.log")"
ok "with a clipboard manager, Kopino leaves keeping a copy to it"
copy 'handed over at Quit'
copy 'the newest copy'
paste_entry 1 'handed over at Quit' "the paste that makes Kopino the clipboard's owner"
choose_menu_item q
await_kopino_end
await 5 "the manager's clipboard after Quit" eval '[ "$(clipboard)" = "handed over at Quit" ]'
grep -q '^saved ' "$work/manager.log" || fail "the manager saved nothing"
ok "Quit hands Kopino's clipboard to the clipboard manager"

start_kopino
copy '6*7'
xdotool key ctrl+3
await 5 "Ctrl+3 putting the value on the clipboard" eval '[ "$(clipboard)" = 42 ]'
kill -TERM "$kopino_pid"
await_kopino_end
await 5 "the manager's clipboard after SIGTERM" eval '[ "$(clipboard)" = 42 ]'
[ "$(grep -c '^saved ' "$work/manager.log")" = 2 ] || fail "the manager did not save twice"
ok "SIGTERM hands Kopino's clipboard to the clipboard manager"
