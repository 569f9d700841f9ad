#!/usr/bin/env bash
# The popup on an output at scale 2, set before Kopino starts or while it runs: twice as large,
# drawn at twice the pixels, centred on the output, and its entry pasted as usual.
# Usage: output_scale.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
source "$(dirname "$0")/lib.sh"

output=$(swaymsg -t get_outputs | sed -n 's/^ *"name": "\(.*\)",$/\1/p' | head -n 1)
set_scale() { swaymsg output "$output" scale "$1" >/dev/null; }
drawn_fine() {
  grim -t ppm "$work/frame.ppm" &&
    [ "$(/usr/bin/python3 "$e2e_here/popup_frame.py" --fine "$work/frame.ppm")" = fine ]
}
start_keys

scale_case() {  # scale_case before|while: when the output's scale becomes 2
  write_settings '[OPTION]' 'DCOUNT=20'
  [ "$1" = before ] && set_scale 2
  start_kopino_in_tray
  copy 'alpha'
  copy 'beta'
  [ "$1" = while ] && set_scale 2
  # 640x512 logical pixels: centred at ((640 - 137) / 2, (512 - 201) / 2), twice that here.
  open_popup
  await_frame "502 310 274 402" "scale 2 set $1 Kopino runs: the popup twice as large, centred"
  # A popup made before the change may show one frame blown up before it draws at scale 2.
  check "scale 2 set $1 Kopino runs: the popup drawn at twice the pixels, not blown up" \
    poll_until 5 0.1 "the popup drawn at scale 2" drawn_fine
  screenshot "popup_scale2_$1"
  release_popup
  start_editor
  paste_entry 1 'alpha' "scale 2 set $1 Kopino runs: the popup pastes"
  kill "$editor_pid"
  wait "$editor_pid" 2>/dev/null
  rm -f "$work/editor.txt" "$work/editor.txt.focus"  # the next editor reports afresh
  quit_kopino
  set_scale 1
}
scale_case before
scale_case while
finish
