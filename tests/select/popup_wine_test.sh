#!/usr/bin/env bash
# The Select popup under Wine with keys typed from outside, as the user types them: Ctrl+D opens
# the popup in front of an editor, a tap of D steps to the second entry, releasing Ctrl pastes it
# into the editor. Usage: popup_wine_test.sh POPUP_WINE_EXE (on a session of scripts/wine-env.sh)
# shellcheck source=tests/win32/stage_driver.sh
source "$(dirname "$0")/../win32/stage_driver.sh" "$1" xdotool
stage_cleanup() { xdotool keyup ctrl keyup d 2>/dev/null; }  # nothing stays held afterwards

await ready
focus_wine_desktop
xdotool keydown ctrl keydown d
await opened
xdotool keyup d
await armed
xdotool keydown d keyup d
await stepped
xdotool keyup ctrl
await pasted
await_end
echo "ok: the popup pasted the chosen entry into the editor"
