#!/usr/bin/env bash
# Keys typed before kopino.exe gets to the hotkey: it is busy (stopped for the moment) while the
# user presses and releases Ctrl+D within milliseconds, so the key-ups go to notepad and the
# popup opens late. Ctrl already up pastes at once, and the keys typed next reach notepad; the
# letter already up with Ctrl held leaves the popup armed, so the next tap steps.
# Usage: quick_tap.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

# Types with xdotool `keys` while kopino.exe is stopped, and lets it go on once the desktop's
# keyboard reads `held` (notepad has taken the key-ups). Never fails while it is stopped: the
# scenario's end could not end it then.
type_while_busy() {
  local held=$1 status
  shift
  kill -STOP "$kopino_pid" || fail "kopino.exe could not be stopped"
  xdotool "$@"
  keys_read() { [ "$(observe keys ctrl d)" = "$held" ]; }
  poll_until 5 0.1 "the desktop's keyboard to read \"$held\"" keys_read
  status=$?
  kill -CONT "$kopino_pid"
  [ "$status" -eq 0 ] || fail "the keys typed read \"$(observe keys ctrl d)\", not \"$held\""
}

write_settings '[OPTION]' 'DCOUNT=20'
start_notepad
start_kopino
for text in alpha beta gamma; do
  copy "$text"
  await_top "$text" "the copy \"$text\""
done

# Ctrl+D pressed and released at once: the paste comes without another key, and "xyz" typed
# afterwards arrives whole.
clear_notepad
focus_notepad
type_while_busy "ctrl up d up" keydown ctrl keydown d keyup d keyup ctrl
await_notepad gamma "Ctrl+D released before the popup opened"
await 3 "the popup hiding after the paste" popup_hidden
xdotool type --delay 50 xyz
await_notepad gammaxyz "xyz typed after the paste"
ok "Ctrl released before the popup opened pastes at once and no key typed after is lost"

# Ctrl held, D tapped before the popup opened: one more tap steps to entry 1.
clear_notepad
focus_notepad
type_while_busy "ctrl down d up" keydown ctrl keydown d keyup d
await 5 "the popup opening" popup_visible
tap d 1
release_ctrl
await_notepad beta "a quick tap of D, one more tap, release"
ok "the letter released before the popup opened leaves it armed: the next tap steps"
