#!/usr/bin/env bash
# The windows at the screen's resolution: with the X resource Xft.dpi at 192 (what HiDPI users
# set with xrdb), the popup opens twice as large (274x402) and the Option dialog about twice
# its size at 96 dpi, text and controls alike. Takes the pictures of the version page at 96
# dpi and of the popup and the dialog at 192 dpi.
# Usage: screen_resolution.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"
command -v xrdb >/dev/null || { echo "xrdb is missing"; exit 77; }

# The session's resources come back however the scenario ends.
saved_resources=$(xrdb -query 2>/dev/null)
restore_resources() {
  if [ -n "$saved_resources" ]; then
    printf '%s\n' "$saved_resources" | xrdb -load
  else
    xrdb -remove
  fi
}
trap 'status=$?; restore_resources; (exit $status); e2e_finish' EXIT

dialog_size() { xdotool getwindowgeometry "$(dialog_window Option)" | sed -n 's/^ *Geometry: //p'; }

# Options shows the dialog; a click on the first tab and three steps right show the version
# page. `scale` is the screen's pixels per layout pixel.
show_version_page() {
  local scale=$1 dialog
  choose_menu_item o
  await 5 "Options showing the Option dialog" dialog_window Option
  dialog=$(dialog_window Option)
  xdotool windowactivate "$dialog" 2>/dev/null
  await 3 "the dialog in front" eval '[ "$(xdotool getactivewindow)" = "$dialog" ]'
  xdotool mousemove --window "$dialog" $((30 * scale)) $((10 * scale)) click 1
  xdotool key Right Right Right
  # The page's drawing settles before the picture: the pointer leaves the dialog first.
  xdotool mousemove 0 0
}

write_settings '[OPTION]' 'DCOUNT=20'
start_trayer
start_editor

# At 96 dpi: the dialog's size to compare, and the version page's picture.
xrdb -remove
start_kopino
show_version_page 1
size96=$(dialog_size)
screenshot_window "$(dialog_window Option)" x11-option-version.png
choose_menu_item q
await_kopino_end

echo 'Xft.dpi: 192' | xrdb -merge
start_kopino
copy '最初のコピー'
copy $'second copy\nhas two lines'
copy 'third copy'
focus_editor
open_popup d
[ "$(popup_size)" = 274x402 ] || fail "at 192 dpi the popup opens $(popup_size), not 274x402"
tap d 1
xdotool key space
popup_is() { [ "$(popup_size)" = "$1" ]; }
poll_until 3 0.1 "the preview opening" popup_is 802x402 ||
  fail "at 192 dpi Space opened the preview at $(popup_size), not 802x402"
screenshot_window "$(popup_window)" x11-popup-192dpi.png
xdotool key Escape
release_ctrl
await 3 "the popup closing" popup_hidden
ok "at 192 dpi the popup opens at 274x402 and its preview at 802x402"

choose_menu_item o
await 5 "Options showing the Option dialog" dialog_window Option
size192=$(dialog_size)
screenshot_window "$(dialog_window Option)" x11-option-192dpi.png
# Twice the size at 96 dpi, give or take what the theme's borders do not scale.
read -r w96 h96 <<<"${size96/x/ }"
read -r w192 h192 <<<"${size192/x/ }"
for pair in "$w96 $w192" "$h96 $h192"; do
  read -r at96 at192 <<<"$pair"
  [ "$at192" -ge $((2 * at96 - 8)) ] && [ "$at192" -le $((2 * at96 + 8)) ] ||
    fail "at 192 dpi the dialog is $size192, not about twice $size96"
done
ok "at 192 dpi the dialog is $size192, twice its $size96 at 96 dpi"

choose_menu_item q
await_kopino_end
