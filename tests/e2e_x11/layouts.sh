#!/usr/bin/env bash
# Kopino with a keyboard layout without Latin letters: Russian active, US second. The keys of
# Ctrl+D open the popup, step it and paste, as with a US layout.
# Usage: layouts.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

command -v setxkbmap >/dev/null || { echo "setxkbmap is missing"; exit 77; }
# The session's later scenarios get their US keyboard back.
trap 'status=$?; setxkbmap -layout us; (exit $status); e2e_finish' EXIT

start_trayer
start_editor
start_kopino
copy 'first'
copy 'second'
copy 'third'

setxkbmap -layout ru,us
# The keys a Russian user presses: Ctrl and the key of D, which types в.
clear_editor
focus_editor
xdotool keydown ctrl keydown Cyrillic_ve
await 5 "Ctrl and the key of D opening the popup" popup_visible
xdotool keyup Cyrillic_ve
xdotool key Cyrillic_ve
release_ctrl
await_editor 'second' "Ctrl, the key of D, a tap of it, release, in the Russian layout"
await 3 "the popup hiding after the paste" popup_hidden
ok "in the Russian layout the key of D opens the popup, steps it and pastes"

# Space, by its key, opens the preview in the same layout.
clear_editor
focus_editor
xdotool keydown ctrl keydown Cyrillic_ve
await 5 "the popup opening again" popup_visible
xdotool keyup Cyrillic_ve
xdotool key space
popup_is() { [ "$(popup_size)" = "$1" ]; }
poll_until 3 0.1 "the preview opening" popup_is 401x201 ||
  fail "Space did not open the preview in the Russian layout: $(popup_size)"
release_ctrl
await_editor 'second' "a paste after Space in the Russian layout"
ok "in the Russian layout Space opens the preview"
