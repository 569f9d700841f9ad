#!/usr/bin/env bash
# The popup's keys as a user plays them: a tap steps and releasing Ctrl pastes the chosen entry;
# Space opens and closes the preview; another key closes without pasting. Takes the popup's
# pictures with and without the preview.
# Usage: popup_keys.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'DCOUNT=20'
start_notepad
start_kopino
copy '最初のコピー'
await_top '最初のコピー' "the first copy"
copy $'second copy\nhas two lines'
await_top 'second copy⏎has two lines' "the second copy"
copy 'third copy'
await_top 'third copy' "the third copy"

# Ctrl+D, one tap, release: entry 1 is pasted and moves to the top.
focus_notepad
open_popup d
[ "$(popup_state | cut -d' ' -f2)" = 137 ] || fail "the popup opens $(popup_state | cut -d' ' -f2) px wide, not 137"
screenshot_window Select popup.png
tap d 1
release_ctrl
await_notepad $'second copy\r\nhas two lines' "Ctrl+D, a tap, release"
await_top 'second copy⏎has two lines' "the pasted entry"
await 3 "the popup hiding after the paste" popup_hidden
ok "a tap and the release of Ctrl paste entry 1, which moves to the top"

# Space opens the preview pane and closes it again.
clear_notepad
focus_notepad
open_popup d
tap d 1
xdotool keydown space keyup space
popup_wide() { [ "$(popup_state | cut -d' ' -f2-3)" = "401 201" ]; }
poll_until 3 0.1 "the preview opening" popup_wide || fail "Space did not open the preview: $(popup_state)"
tap d 2
tap d 0
screenshot_window Select popup-preview.png
xdotool keydown space keyup space
popup_narrow() { [ "$(popup_state | cut -d' ' -f2-3)" = "137 201" ]; }
poll_until 3 0.1 "the preview closing" popup_narrow ||
  fail "Space did not close the preview: $(popup_state)"
ok "Space opens the preview (client 401x201) and closes it (137x201)"

# Another key closes the popup without pasting. Then a paste of entry 0: Kopino handles the keys
# in order, so anything the other key or the release of Ctrl had pasted would come before it.
before=$(popup_lines)
xdotool keydown x keyup x
await 3 "another key closing the popup" popup_hidden
release_ctrl
focus_notepad
open_popup d
release_ctrl
await_notepad $'second copy\r\nhas two lines' "a paste after the closing key: only it arrives"
[ "$(popup_lines)" = "$before" ] || fail "closing without a paste changed the history"
ok "another key closes the popup without pasting"
