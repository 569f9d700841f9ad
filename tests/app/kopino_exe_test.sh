#!/usr/bin/env bash
# kopino.exe itself under Wine, driven from outside with the mouse: it starts with no visible
# window and its tray icon; a left click on the icon opens the tray menu; Options shows the
# "Option" dialog with its four pages; Quit ends the program and saves the Select window's
# position and the screen size.
# Usage: kopino_exe_test.sh KOPINO_EXE WINDOW_PROBE_EXE (on a session of scripts/wine-env.sh)
set -uo pipefail
kopino=$1
probe=$2
command -v xdotool >/dev/null || { echo "xdotool is missing"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-exe.XXXXXX")
cp "$kopino" "$work/kopino.exe"
# A settings file written beside the copy: it is the one the program reads and writes.
printf '[OPTION]\r\nKEY=70\r\nDCOUNT=20\r\n' >"$work/KOPINO.INI"
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*"
  import -window root "${TMPDIR:-/tmp}/kopino-exe-failure.png" 2>/dev/null &&
    echo "screen: ${TMPDIR:-/tmp}/kopino-exe-failure.png"
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1
  shift
  until "$@" >/dev/null 2>&1; do
    [ $((tries--)) -gt 0 ] || return 1
    sleep 0.1
  done
}

windows() { wine "$probe" windows | tr -d '\r'; }
tray_window_up() { windows | grep -q '^KopinoTrayWindow '; }
option_shown() { windows | grep -qx 'KopinoWindow 1 Option'; }

# The tray icon sits at the right end of the virtual desktop's taskbar.
open_tray_menu() {
  xdotool mousemove 1269 1014 click 1
  wait_for 50 wine "$probe" menu || fail "the tray menu did not open on a left click"
  read -r menu_left menu_top menu_right menu_bottom < <(wine "$probe" menu | tr -d '\r')
}
# Items are 16 px tall from 3 px below the menu's top; the last one's centre is 11 px above
# its bottom.
click_menu_item() {
  local y
  if [ "$1" = last ]; then y=$((menu_bottom - 11)); else y=$((menu_top + 3 + 16 * $1 + 8)); fi
  xdotool mousemove $((menu_left + 30)) "$y" click 1
}

(cd "$work" && exec wine ./kopino.exe) >/dev/null 2>&1 </dev/null &
pid=$!

wait_for 150 tray_window_up || fail "kopino.exe made no tray window"
sleep 0.5
listing=$(windows)
echo "$listing"
echo "$listing" | grep -q '^KopinoWindow 1 ' && fail "a window is visible after start-up"

open_tray_menu
echo "ok: the tray menu opens on a left click ($menu_left $menu_top $menu_right $menu_bottom)"
click_menu_item 0
wait_for 50 option_shown || fail "Options did not show the Option dialog"
pages=$(wine "$probe" tabs | tr -d '\r')
[ "$pages" = 4 ] || fail "the dialog has ${pages:-no} pages"
echo "ok: Options shows the Option dialog with its four pages"

open_tray_menu
click_menu_item last
wait_for 100 eval '! kill -0 $pid' || fail "Quit did not end kopino.exe"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "kopino.exe ended with status $status"
settings=$(tr -d '\r' <"$work/KOPINO.INI")
echo "$settings"
for key in LEFT TOP WIDTH HEIGHT; do
  echo "$settings" | grep -q "^$key=-\{0,1\}[0-9]" || fail "Quit did not write $key"
done
echo "$settings" | grep -qx 'WIDTH=1280' || fail "the screen width saved is not 1280"
echo "ok: Quit ends the program and saves the position and the screen size"
