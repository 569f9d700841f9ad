#!/usr/bin/env bash
# Keys typed before kopino gets to the hotkey: it is busy (stopped for the moment) while the
# user presses and releases Ctrl+D within milliseconds. Ctrl already up pastes at once, and the
# keys typed next reach the editor; with Ctrl held, the quick tap of D (whose key-up the hotkey's
# grab keeps for kopino) arms the popup once, so the next tap steps to entry 1, not beyond.
# Usage: quick_tap.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

# Types with xdotool `keys` while kopino is stopped, then lets it go on. xdotool has handed the
# keys to the server when it returns: the server has routed them before kopino reads any.
type_while_busy() {
  kill -STOP "$kopino_pid" || fail "kopino could not be stopped"
  xdotool "$@"
  kill -CONT "$kopino_pid"
}

write_settings '[OPTION]' 'DCOUNT=20'
start_trayer
start_editor
start_kopino
copy alpha
copy beta
copy gamma

# Ctrl+D pressed and released at once: the paste comes without another key, and "xyz" typed
# afterwards arrives whole.
clear_editor
focus_editor
type_while_busy keydown ctrl keydown d keyup d keyup ctrl
await_editor gamma "Ctrl+D released before the popup opened"
await 3 "the popup hiding after the paste" popup_hidden
xdotool type --delay 50 xyz
await_editor gammaxyz "xyz typed after the paste"
ok "Ctrl released before the popup opened pastes at once and no key typed after is lost"

# Ctrl held, D tapped before the popup opened: one more tap steps to entry 1.
clear_editor
focus_editor
type_while_busy keydown ctrl keydown d keyup d
await 5 "the popup opening" popup_visible
tap d 1
release_ctrl
await_editor beta "a quick tap of D, one more tap, release"
ok "the letter released before the popup opened arms it once: the next tap steps to entry 1"
