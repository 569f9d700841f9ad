#!/usr/bin/env bash
# A short scripted copy and paste with a running Kopino, for a newcomer on a headless machine:
# Wine's notepad comes up, three texts are copied from X (xclip), Ctrl+D opens the Select popup,
# a tap of D steps to the second entry, and releasing Ctrl pastes it into notepad. Two
# screenshots are written: the popup open over notepad, and notepad after the paste.
#   scripts/demo.sh SCREENSHOT_DIR      (on a Wine session with Kopino running; DISPLAY set)
# Notepad stays open; the xclip copies end when another copy replaces them.
set -uo pipefail
shots=$1
mkdir -p "$shots"

wine 'C:\windows\system32\notepad.exe' >/dev/null 2>&1 </dev/null &
sleep 3
# Notepad's text area, where Wine's virtual desktop puts a new notepad.
xdotool mousemove 400 300 click 1
for text in 'Hello from Kopino' 'こんにちは、Kopino' '12.5*(3+4)'; do
  printf '%s' "$text" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  sleep 0.7
done

xdotool keydown ctrl
sleep 0.3
xdotool keydown d
sleep 0.5
xdotool keyup d
sleep 0.3
xdotool keydown d
sleep 0.1
xdotool keyup d
sleep 0.5
import -window root "$shots/demo-popup.png"
xdotool keyup ctrl
sleep 1
import -window root "$shots/demo-pasted.png"
echo "demo: Ctrl+D, a tap of D and the release of Ctrl pasted \"こんにちは、Kopino\" into notepad;" \
  "screenshots: $shots/demo-popup.png, $shots/demo-pasted.png" >&2
