#!/usr/bin/env bash
# Kopino's Ctrl+V while the user still holds Shift, held from outside as the user holds it: the
# paste lifts Shift first, so the target sees Ctrl+V and not Ctrl+Shift+V.
# Usage: keyboard_shift_wine_test.sh KEYBOARD_SHIFT_WINE_EXE (on a session of scripts/wine-env.sh)
# shellcheck source=tests/win32/stage_driver.sh
source "$(dirname "$0")/stage_driver.sh" "$1" xdotool
stage_cleanup() { xdotool keyup shift 2>/dev/null; }  # nothing stays held afterwards

await ready
focus_wine_desktop
xdotool keydown shift
await held
await pasted
await_end
echo "ok: the paste lifted the held Shift before Ctrl+V"
