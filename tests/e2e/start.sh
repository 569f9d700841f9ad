#!/usr/bin/env bash
# Start: kopino.exe comes up with no visible window and its tray icon, and leaves the settings
# file as it was until a setting is saved; Quit ends it.
# Usage: start.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'KEY=3' 'DCOUNT=30' '; a comment the program must not touch'
before=$(md5sum <"$settings")
start_notepad
start_kopino
# The tray menu opens on a click that Kopino handles after everything its start-up queued:
# a window that start-up would show is shown by then.
open_tray_menu
ok "the tray icon is there: a left click opens its menu"
listing=$(observe windows)
echo "$listing"
echo "$listing" | grep -q '^KopinoWindow 1 ' && fail "a window is visible after start-up"
popup_hidden || fail "the Select window is visible after start-up"
ok "no window is visible after start-up"
click_menu_item 0
await 5 "Options showing the Option dialog" observe rect Option
[ "$(md5sum <"$settings")" = "$before" ] || fail "the settings file changed before anything was saved"
ok "the settings file is untouched after start-up and Options"

open_tray_menu
click_menu_item last
await_kopino_end
ok "Quit ends kopino.exe"
