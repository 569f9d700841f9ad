#!/usr/bin/env bash
# The same short copy and paste as scripts/demo.sh, with the native kopino running on a headless
# sway whose binding `Ctrl+d exec kopino --select` is set: the GTK editor of the scenarios comes
# up, three texts are copied (wl-copy), Ctrl+D opens the Select popup, a tap of D steps to the
# second entry, and releasing Ctrl pastes it into the editor; the keys come from one virtual
# keyboard (wl_keys). Two screenshots (grim): the popup over the editor, the editor after.
#   scripts/demo-wayland.sh EDITOR WL_KEYS SCREENSHOT_DIR   (in the session, Kopino running)
set -uo pipefail
# shellcheck source=scripts/poll.sh
source "$(dirname "$0")/poll.sh"
editor=$1 wl_keys=$2 shots=$3
mkdir -p "$shots"
rm -f "$shots/editor.txt" "$shots/editor.txt.focus" "$shots/keys"

mkfifo "$shots/keys"
"$wl_keys" "$shots/keys" >"$shots/keys.out" 2>&1 &
keys_pid=$!
exec 9>"$shots/keys"
"$editor" "$shots/editor.txt" >/dev/null 2>&1 </dev/null &
editor_pid=$!
trap 'exec 9>&-; kill $editor_pid $keys_pid 2>/dev/null' EXIT
focus_is() { [ "$(cat "$shots/editor.txt.focus" 2>/dev/null)" = "$1" ]; }
poll_until 10 0.1 "the editor" focus_is active || exit 1
for text in 'Hello from Kopino' 'こんにちは、Kopino' '12.5*(3+4)'; do
  printf '%s' "$text" | wl-copy
  poll_until 5 0.05 "the copy" bash -c "[ \"\$(wl-paste -n)\" = \"\$1\" ]" _ "$text" || exit 1
  sleep 0.3
done

echo "down 29" >&9
echo "tap 32" >&9
poll_until 5 0.05 "the popup" focus_is inactive || exit 1
sleep 0.3
echo "tap 32" >&9
sleep 0.5
grim "$shots/demo-popup.png"
echo "up 29" >&9
pasted() { [ "$(cat "$shots/editor.txt")" = 'こんにちは、Kopino' ]; }
poll_until 5 0.1 "the paste" pasted || exit 1
grim "$shots/demo-pasted.png"
echo "demo: Ctrl+D, a tap of D and the release of Ctrl pasted \"こんにちは、Kopino\" into the editor;" \
  "screenshots: $shots/demo-popup.png, $shots/demo-pasted.png" >&2
