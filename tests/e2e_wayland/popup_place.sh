#!/usr/bin/env bash
# The popup's place and size as the user sees them on a 1280x1024 output with no window open:
# centred, or at the place Quit saved when remembering is on and the screen is the same size;
# Space widens it to the preview, to the left where the screen ends, and narrows it again. Quit
# saves where it was.
# Usage: popup_place.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

settings_text() { tr -d '\r' <"$XDG_CONFIG_HOME/kopino/KOPINO.INI"; }
readonly CENTRE='571 411'  # ((1280 - 137) / 2, (1024 - 201) / 2)

start_keys
run_kopino() { start_kopino_in_tray && copy 'alpha'; }
saved_place() { settings_text | grep -xE '(LEFT|TOP|WIDTH|HEIGHT)=[0-9]+' | tr '\n' ' '; }

place_case() {  # place_case WHAT "LEFT TOP" SETTINGS-LINE...
  write_settings "${@:3}"
  run_kopino
  open_popup
  await_frame "$2 137 201" "$1"
  release_popup
  quit_kopino
}
#          what                                                  seen at    the settings file
place_case "with no place saved, the popup opens centred"        "$CENTRE" '[OPTION]' 'DCOUNT=20'
check "Quit saves the centre and the screen's size" \
  test "$(saved_place)" = 'LEFT=571 TOP=411 WIDTH=1280 HEIGHT=1024 '
place_case "remembering off, the saved place is not used"        "$CENTRE" \
  '[WINDOW]' 'DEFAULT=0' 'LEFT=200' 'TOP=150' '[SCREEN]' 'WIDTH=1280' 'HEIGHT=1024'
place_case "a place saved on a screen of another size is not used" "$CENTRE" \
  '[WINDOW]' 'DEFAULT=1' 'LEFT=200' 'TOP=150' '[SCREEN]' 'WIDTH=1024' 'HEIGHT=768'
place_case "a place saved on this screen is used"                "200 150" \
  '[WINDOW]' 'DEFAULT=1' 'LEFT=200' 'TOP=150' '[SCREEN]' 'WIDTH=1280' 'HEIGHT=1024'
check "Quit saves the place it was shown at" \
  test "$(saved_place)" = 'LEFT=200 TOP=150 WIDTH=1280 HEIGHT=1024 '

# The next start, with the file as Quit left it; the preview widens the popup to the right.
run_kopino
open_popup
await_frame "200 150 137 201" "the next start shows the popup where Quit saved it"
key "tap $SPACE"
await_frame "200 150 401 201" "Space widens the popup to the preview"
screenshot popup_preview
key "tap $SPACE"
await_frame "200 150 137 201" "Space again narrows it"
release_popup
quit_kopino

# Widened near the right edge, the popup moves left to keep the preview on the screen, and stays
# there when it narrows again.
write_settings '[WINDOW]' 'DEFAULT=1' 'LEFT=1000' 'TOP=150' '[SCREEN]' 'WIDTH=1280' 'HEIGHT=1024'
run_kopino
open_popup
await_frame "1000 150 137 201" "a place saved near the right edge is used"
key "tap $SPACE"
await_frame "879 150 401 201" "Space near the right edge keeps the preview on the screen"
key "tap $SPACE"
await_frame "879 150 137 201" "narrowed again, the popup stays where it moved to"
release_popup
quit_kopino
finish
