#!/usr/bin/env bash
# The popup's keys: it opens 137x201 on Ctrl+D; a tap and the release of Ctrl paste entry 1;
# Space widens it to 401x201 for the preview and back; another key closes it without pasting.
# Usage: popup_keys.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_trayer
start_editor
start_kopino
copy '最初のコピー'
copy $'second copy\nhas two lines'
copy 'third copy'

clear_editor
focus_editor
open_popup d
[ "$(popup_size)" = 137x201 ] || fail "the popup opens $(popup_size), not 137x201"
screenshot_window "$(popup_window)" x11-popup.png
tap d 1
xdotool key space
popup_is() { [ "$(popup_size)" = "$1" ]; }
poll_until 3 0.1 "the preview opening" popup_is 401x201 ||
  fail "Space did not open the preview: $(popup_size)"
screenshot_window "$(popup_window)" x11-popup-preview.png
xdotool key space
poll_until 3 0.1 "the preview closing" popup_is 137x201 ||
  fail "Space did not close the preview: $(popup_size)"
ok "Space opens the preview (401x201) and closes it (137x201)"
release_ctrl
await_editor $'second copy\nhas two lines' "Ctrl+D, a tap, Space twice, release"
await 3 "the popup hiding after the paste" popup_hidden
ok "a tap and the release of Ctrl paste entry 1"

# Another key closes the popup without pasting. Then a paste of entry 0: Kopino handles the keys
# in order, so anything the other key or the release of Ctrl had pasted would come before it.
clear_editor
focus_editor
open_popup d
xdotool key x
await 3 "another key closing the popup" popup_hidden
release_ctrl
paste_entry 0 $'second copy\nhas two lines' "a paste after the closing key: only it arrives"
ok "another key closes the popup without pasting; the pasted entry moved to the top"
