# shellcheck shell=bash
# Shared by the native end-to-end scenarios: each scenario sources this file as
#   source lib.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR
# and runs on a session of scripts/x11-env.sh (DISPLAY set, openbox running). It starts from a
# known state: trayer as the tray host, the test editor in front, kopino (with kopino-gtk, the
# program it starts) copied into a folder of its own with XDG_CONFIG_HOME in the scenario's
# folder, so its settings file is $work/config/kopino/KOPINO.INI. Everything started here is
# ended when the scenario exits.
#
# What a user sees is observed from outside: the editor's text (it writes it to a file at
# every change), the clipboard (xclip), the windows' titles, sizes and visibility (xdotool),
# and the lines clip_owner prints for each request Kopino makes of a copy.
set -uo pipefail
# shellcheck source=tests/e2e_steps.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_steps.sh"

e2e_name=$(basename "$0" .sh)
e2e_kopino=$1
e2e_editor=$2
e2e_clip_owner=$3
e2e_shots=$4
for tool in xdotool xclip xwininfo trayer; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }

rm -f "$e2e_shots/failure-$e2e_name.png"  # a picture of an earlier failure would mislead
work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-e2e-x11.XXXXXX")
mkdir -p "$work/bin" "$work/config"
cp "$e2e_kopino" "$work/bin/kopino"
cp "$(dirname "$e2e_kopino")/kopino-gtk" "$work/bin/kopino-gtk"  # the program the command starts
export XDG_CONFIG_HOME=$work/config
# No accessibility bus: GTK programs would start one that outlives the scenario.
export NO_AT_BRIDGE=1
settings=$work/config/kopino/KOPINO.INI
kopino_pid=
editor_pid=
editor_window=
e2e_pids=()
copies=0

e2e_finish() {
  local status=$? pid i
  xdotool keyup ctrl keyup d keyup j keyup space 2>/dev/null
  for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do
    pid=${e2e_pids[$i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
  exit "$status"
}
trap e2e_finish EXIT

# A failure's report ends with what kopino printed.
e2e_failure_details() {
  if [ -s "$work/kopino.log" ]; then sed 's/^/  kopino: /' "$work/kopino.log"; fi
}

# Starts CMD in the background, ended when the scenario exits; its process id goes to
# launched_pid. Usage: launch LOG CMD...
launch() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 </dev/null &
  launched_pid=$!
  e2e_pids+=("$launched_pid")
}

# Visible windows titled exactly TITLE, one id a line (xdotool's search ignores the case).
windows_titled() {
  local w
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
  done
}

# --- the tray host --------------------------------------------------------------------------

tray_panel=
start_trayer() {
  launch "$work/trayer.log" trayer --edge bottom --align right --widthtype request --height 24 \
    --SetDockType true --expand false
  await 10 "trayer's panel" eval 'tray_panel=$(xdotool search --classname "^panel\$" | head -n 1); [ -n "$tray_panel" ]'
}

# The ids of Kopino's icons in trayer's panel, one a line.
tray_icons() {
  [ -n "$tray_panel" ] || return 0  # without an id, xwininfo would wait for a click
  xwininfo -tree -id "$tray_panel" 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Kopino".*/\1/p'
}
tray_icon() { tray_icons | head -n 1; }

# A left click on Kopino's tray icon; waits until its menu is open.
open_tray_menu() {
  local icon
  icon=$(tray_icon)
  [ -n "$icon" ] || fail "Kopino has no icon in the tray"
  xdotool mousemove --window "$icon" 12 11 click 1
  await 5 "the tray menu opening on a left click" tray_menu_open
}

tray_menu_open() { window_of_type kopino POPUP_MENU; }

# A shown window titled TITLE whose window type is TYPE (POPUP_MENU, DIALOG, COMBO: a drop-down
# list's dropped menu) is there.
window_of_type() {
  local w
  for w in $(windows_titled "$1"); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "$2" && return 0
  done
  return 1
}

# Chooses a tray menu item by its accelerator: o Options, c Clear history, s Stop, q Quit.
choose_menu_item() {
  open_tray_menu
  xdotool key "$1"
  await 3 "the tray menu closing" eval '! tray_menu_open'
}

# --- the editor -----------------------------------------------------------------------------

editor_text() { cat "$work/editor.txt" 2>/dev/null; }

# Starts the test editor and brings it to the front.
start_editor() {
  launch "$work/editor.log" "$e2e_editor" "$work/editor.txt"
  editor_pid=$launched_pid
  await 10 "the test editor" eval 'editor_window=$(xdotool search --onlyvisible --pid $editor_pid --name "^Kopino test editor\$" 2>/dev/null); [ -n "$editor_window" ] && [ -f "$work/editor.txt" ]'
  focus_editor
}

editor_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$editor_window" ]; }

focus_editor() {
  xdotool windowactivate --sync "$editor_window" 2>/dev/null
  await 5 "the editor in front" editor_active
}

# Empties the editor's text and waits until its file says so.
clear_editor() {
  kill -USR1 "$editor_pid"
  await 3 "the editor's text emptied" eval '[ ! -s "$work/editor.txt" ]'
}

# Waits until the editor holds exactly `text`.
await_editor() {
  local text=$1 what=$2
  editor_holds() { [ "$(editor_text)" = "$text" ]; }
  poll_until 5 0.1 "the editor to hold \"$text\"" editor_holds ||
    fail "$what: the editor holds \"$(editor_text)\", not \"$text\" (the clipboard: \"$(clipboard)\")"
}

# --- the clipboard --------------------------------------------------------------------------

clipboard() { xclip -selection clipboard -o 2>/dev/null; }

# Another program copies `text` (with --secret: marked as a password manager's); clip_owner
# serves it and reports each request. copy_log is its report.
start_copy() {
  local text=$1
  shift
  copies=$((copies + 1))
  printf '%s' "$text" >"$work/copy.$copies"
  copy_log=$work/copy.$copies.log
  launch "$copy_log" "$e2e_clip_owner" "$@" --file "$work/copy.$copies"
  await 5 "clip_owner to own the clipboard" grep -q '^ready' "$copy_log"
}

# Kopino has fetched the text of the copy whose report is `log`.
text_fetched() { grep -Eq '^served [0-9]+ (UTF8_STRING|text/plain;charset=utf-8|STRING|TEXT) ' "$1"; }

# Copies `text` and waits until Kopino has fetched it (it is then in the history, unless it
# equals the newest entry).
copy() {
  start_copy "$1"
  await 5 "Kopino fetching the copy \"$1\"" text_fetched "$copy_log"
}

# --- Kopino ---------------------------------------------------------------------------------

# Writes the settings file from lines given as arguments.
write_settings() {
  mkdir -p "$(dirname "$settings")"
  printf '%s\n' "$@" >"$settings"
}

kopino_running() { kill -0 "$kopino_pid" 2>/dev/null; }

# Starts kopino and waits for its tray icon. With an argument, first answers that many
# "hotkey refused" boxes of the start-up (hotkeys another program holds).
start_kopino() {
  local refusals=${1:-0}
  launch "$work/kopino.log" "$work/bin/kopino"
  kopino_pid=$launched_pid
  for ((; refusals > 0; refusals--)); do
    await_box Kopino
    answer_box Kopino Return
  done
  icon_or_ended() { [ -n "$(tray_icon)" ] || ! kopino_running; }
  await 10 "Kopino's tray icon" icon_or_ended
  kopino_running || fail "kopino ended at start"
}

# Waits for kopino to end and checks that it ended normally.
await_kopino_end() {
  await 10 "kopino to end" eval '! kopino_running'
  wait "$kopino_pid"
  local status=$?
  kopino_pid=
  [ "$status" -eq 0 ] || fail "kopino ended with status $status"
}

# The settings file as the program left it, without the CRs of its line ends.
settings_text() { tr -d '\r' <"$settings" 2>/dev/null; }

# --- the popup ------------------------------------------------------------------------------

popup_window() { windows_titled Select | head -n 1; }
popup_visible() { [ -n "$(popup_window)" ]; }
popup_hidden() { [ -z "$(popup_window)" ]; }
popup_size() { xdotool getwindowgeometry "$(popup_window)" | sed -n 's/^ *Geometry: //p'; }

# Ctrl held, the letter pressed: the popup opens; the letter released: it is armed.
open_popup() {
  local letter=${1:-d}
  xdotool keydown ctrl keydown "$letter"
  await 5 "Ctrl+$letter opening the popup" popup_visible
  xdotool keyup "$letter"
}

# Taps the letter `count` times with Ctrl held.
tap() {
  local letter=$1 count=${2:-1}
  for ((; count > 0; count--)); do xdotool key "$letter"; done
}

release_ctrl() { xdotool keyup ctrl; }

# Pastes the entry `taps` steps down the list into the editor (emptied first) and waits until
# it holds `text`: hold Ctrl, tap, release.
paste_entry() {
  local taps=$1 text=$2 what=$3
  clear_editor
  focus_editor
  open_popup d
  tap d "$taps"
  release_ctrl
  await_editor "$text" "$what"
  await 3 "the popup hiding after the paste" popup_hidden
}

# --- boxes and the dialog -------------------------------------------------------------------

# Kopino's window titled `title` (a message box or the Option dialog), if one shows; the tray
# icons, also titled "Kopino", are not among them.
dialog_window() {
  local w
  for w in $(windows_titled "$1"); do
    tray_icons | grep -qix "$(printf '0x%x' "$w")" || { echo "$w"; return 0; }
  done
  return 1
}

await_box() { await 5 "a box \"$1\"" dialog_window "$1"; }

# Answers the box titled `title` with KEY (Return for its default button, alt+y for Yes) and
# waits until that very box is gone.
answer_box() {
  local title=$1 key=$2 box
  box=$(dialog_window "$title") || fail "no box \"$title\" to answer"
  xdotool windowactivate --sync "$box" 2>/dev/null
  await 3 "the box \"$title\" in front" eval '[ "$(xdotool getactivewindow)" = "$box" ]'
  xdotool key "$key"
  await 5 "the box \"$title\" closing" eval "! xdotool getwindowname $box >/dev/null 2>&1 || ! windows_titled '$title' | grep -qx $box"
}

# A picture of the window `id` and some room around it.
screenshot_window() {
  local id=$1 file=$2
  mkdir -p "$e2e_shots"
  import -window "$id" "$e2e_shots/$file" 2>/dev/null || fail "the screenshot $file could not be taken"
}
