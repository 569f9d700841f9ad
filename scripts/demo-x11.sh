#!/usr/bin/env bash
# The same short copy and paste as scripts/demo.sh, with the native kopino running on a
# virtual display: a small GTK editor of ours comes up, three texts are copied from X (xclip),
# Ctrl+D opens the Select popup, a tap of D steps to the second entry, and releasing Ctrl pastes
# it into the editor. Two screenshots are written: the popup open over the editor, and the
# editor after the paste.
#   scripts/demo-x11.sh EDITOR SCREENSHOT_DIR   (DISPLAY set, Kopino running)
set -uo pipefail
# shellcheck source=scripts/poll.sh
source "$(dirname "$0")/poll.sh"
editor=$1
shots=$2
mkdir -p "$shots"

"$editor" "$shots/editor.txt" >/dev/null 2>&1 </dev/null &
poll_until 10 0.2 "the editor" xdotool search --onlyvisible --name '^Kopino test editor$' || exit 1
xdotool search --onlyvisible --name '^Kopino test editor$' windowactivate --sync
for text in 'Hello from Kopino' 'こんにちは、Kopino' '12.5*(3+4)'; do
  printf '%s' "$text" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  sleep 0.7
done

xdotool keydown ctrl
sleep 0.3
xdotool keydown d
poll_until 5 0.1 "the popup" xdotool search --onlyvisible --name '^Select$' || exit 1
xdotool keyup d
sleep 0.3
xdotool key d
sleep 0.5
import -window root "$shots/demo-popup.png"
xdotool keyup ctrl
pasted() { [ "$(cat "$shots/editor.txt")" = 'こんにちは、Kopino' ]; }
poll_until 5 0.1 "the paste" pasted || exit 1
import -window root "$shots/demo-pasted.png"
echo "demo: Ctrl+D, a tap of D and the release of Ctrl pasted \"こんにちは、Kopino\" into the editor;" \
  "screenshots: $shots/demo-popup.png, $shots/demo-pasted.png" >&2
