# Shared by the end-to-end scenarios: each scenario sources this file as
#   source lib.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR
# and runs on a session of scripts/wine-env.sh (DISPLAY and WINEPREFIX set). It starts from a
# known state: an empty clipboard, kopino.exe copied into a folder of its own with the settings
# file the scenario writes, Wine's notepad as the program in front. Everything started here is
# ended when the scenario exits.
set -uo pipefail

e2e_kopino_exe=$1
e2e_observer=$2
e2e_shots=$3
e2e_name=$(basename "$0" .sh)
command -v xdotool >/dev/null && command -v xclip >/dev/null || {
  echo "xdotool or xclip is missing"
  exit 77
}
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }

rm -f "$e2e_shots/failure-$e2e_name.png"  # a picture of an earlier failure would mislead
work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-e2e.XXXXXX")
cp "$e2e_kopino_exe" "$work/kopino.exe"
settings=$work/KOPINO.INI
kopino_pid=
notepad_pid=
e2e_copiers=()
e2e_extra_pids=()

e2e_finish() {
  xdotool keyup ctrl keyup d keyup j keyup space 2>/dev/null
  local pid
  for pid in "$kopino_pid" "$notepad_pid" "${e2e_extra_pids[@]}" "${e2e_copiers[@]}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap e2e_finish EXIT

fail() {
  echo "FAILED: $*"
  mkdir -p "$e2e_shots"
  import -window root "$e2e_shots/failure-$e2e_name.png" 2>/dev/null &&
    echo "screen: $e2e_shots/failure-$e2e_name.png"
  exit 1
}

ok() { echo "ok: $*"; }

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1
  shift
  until "$@" >/dev/null 2>&1; do
    [ $((tries--)) -gt 0 ] || return 1
    sleep 0.1
  done
}

observe() { wine "$e2e_observer" "$@"; }

# The settings file as the program left it, without the CRs of its line ends.
settings_text() { tr -d '\r' <"$settings"; }

# Writes the settings file from lines given as arguments, with Windows line ends.
write_settings() {
  printf '%s\r\n' "$@" >"$settings"
}

tray_window_up() { observe windows | grep -q '^KopinoTrayWindow '; }

# Starts kopino.exe from its folder (the settings file is the one beside it) with an empty
# clipboard, and waits for its tray icon and its hidden popup. With an argument, first answers
# that many "hotkey refused" boxes of the start-up (hotkeys another program holds).
start_kopino() {
  local refusals=${1:-0}
  observe clear-clipboard || fail "the clipboard could not be emptied"
  (cd "$work" && WINEDEBUG=${E2E_KOPINO_DEBUG:--all} exec wine ./kopino.exe) >/dev/null \
    2>"${E2E_KOPINO_LOG:-/dev/null}" </dev/null &
  kopino_pid=$!
  for ((; refusals > 0; refusals--)); do
    await_box Kopino 'ホットキーの割り当てに失敗しました。'
    answer_box Kopino ok
  done
  wait_for 200 tray_window_up || fail "kopino.exe made no tray icon"
  wait_for 50 observe popup || fail "kopino.exe made no Select window"
}

kopino_running() { kill -0 "$kopino_pid" 2>/dev/null; }

# Waits for kopino.exe to end and checks that it ended normally.
await_kopino_end() {
  wait_for 150 eval '! kopino_running' || fail "kopino.exe did not end"
  wait "$kopino_pid"
  local status=$?
  kopino_pid=
  [ "$status" -eq 0 ] || fail "kopino.exe ended with status $status"
}

# Starts Wine's notepad and clicks into its text, so that it is the program in front.
start_notepad() {
  WINEDEBUG=${E2E_NOTEPAD_DEBUG:--all} wine 'C:\windows\system32\notepad.exe' >/dev/null 2>"${E2E_NOTEPAD_LOG:-/dev/null}" </dev/null &
  notepad_pid=$!
  wait_for 150 observe notepad-point || fail "notepad did not start"
  focus_notepad
}

focus_notepad() {
  local x y
  read -r x y < <(observe notepad-point) || fail "notepad has no edit area"
  xdotool mousemove "$x" "$y" click 1
  sleep 0.3
}

notepad_text() { observe notepad; }
clear_notepad() { observe notepad-clear || fail "notepad's text could not be emptied"; }

# Waits until notepad holds exactly `text`.
await_notepad() {
  local text=$1 what=$2 seen
  notepad_holds() { [ "$(notepad_text)" = "$text" ]; }
  wait_for 50 notepad_holds || {
    seen=$(notepad_text)
    echo "  the clipboard holds \"$(observe clipboard)\"; the popup: $(popup_state)"
    echo "  $(observe foreground)"
    fail "$what: notepad holds \"$seen\", not \"$text\""
  }
}

# Puts `text` on the clipboard from X, as another program copies; xclip keeps serving it.
copy() {
  printf '%s' "$1" >"$work/copy"
  xclip -selection clipboard -quiet <"$work/copy" >/dev/null 2>&1 &
  e2e_copiers+=("$!")
}

# The popup's state line: "<visible> <client width> <client height> <count> <selected>".
popup_state() { observe popup | head -n 1; }
popup_lines() { observe popup | tail -n +2; }
popup_visible() { [ "$(popup_state | cut -d' ' -f1)" = 1 ]; }
popup_hidden() { [ "$(popup_state | cut -d' ' -f1)" = 0 ]; }
popup_selected_is() { [ "$(popup_state | cut -d' ' -f5)" = "$1" ]; }
popup_top_is() { [ "$(popup_lines | head -n 1)" = "$1" ]; }

# Waits until the newest entry of the history is `text` (a capture).
await_top() {
  local text=$1 what=$2
  wait_for 50 popup_top_is "$text" || fail "$what: the newest entry is \"$(popup_lines | head -n 1)\""
}

# Ctrl held, the letter pressed: the popup opens; the letter released: it is armed.
open_popup() {
  local letter=${1:-d}
  xdotool keydown ctrl
  sleep 0.2
  xdotool keydown "$letter"
  wait_for 50 popup_visible || fail "Ctrl+$letter did not open the popup"
  xdotool keyup "$letter"
  sleep 0.3
}

# One more tap of the letter with Ctrl held; waits for the selection to reach `expected`.
tap() {
  local letter=$1 expected=$2
  xdotool keydown "$letter"
  sleep 0.1
  xdotool keyup "$letter"
  wait_for 30 popup_selected_is "$expected" || fail "a tap did not select entry $expected"
}

release_ctrl() { xdotool keyup ctrl; }

# A picture of the screen's area at `x` `y` of `w`x`h` pixels.
screenshot_area() {
  local x=$1 y=$2 w=$3 h=$4 file=$5
  mkdir -p "$e2e_shots"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$e2e_shots/$file" 2>/dev/null ||
    fail "the screenshot $file could not be taken"
}

# A picture of the window titled `title` and some room around it.
screenshot_window() {
  local title=$1 file=$2 margin=8 x y w h
  read -r x y w h < <(observe rect "$title") || fail "no window \"$title\" to take a picture of"
  screenshot_area $((x - margin)) $((y - margin)) $((w + 2 * margin)) $((h + 2 * margin)) "$file"
}

# The tray icon sits at the right end of the virtual desktop's taskbar.
open_tray_menu() {
  xdotool mousemove 1269 1014 click 1
  wait_for 50 observe menu || fail "the tray menu did not open on a left click"
  read -r menu_left menu_top menu_right menu_bottom < <(observe menu)
}

# Items are 16 px tall from 3 px below the menu's top; the separator is 9 px; the last item's
# centre is 11 px above the menu's bottom. Items: 0 Options, 1 Clear history, 2 Stop, last Quit.
click_menu_item() {
  local y
  if [ "$1" = last ]; then y=$((menu_bottom - 11)); else y=$((menu_top + 3 + 16 * $1 + 8)); fi
  xdotool mousemove $((menu_left + 30)) "$y" click 1
  wait_for 30 eval '! observe menu' || fail "the tray menu stayed open"
}

# Waits for the message box titled `title` and checks its text.
await_box() {
  local title=$1 text=$2 seen
  wait_for 50 observe box "$title" || fail "no message box \"$title\" appeared"
  seen=$(observe box "$title")
  [ "$seen" = "$text" ] || fail "the box \"$title\" says \"$seen\", not \"$text\""
}

answer_box() {
  box_title=$1
  box_gone() { ! observe box "$box_title"; }
  observe answer "$1" "$2" || fail "the box \"$1\" could not be answered"
  wait_for 50 box_gone || fail "the box \"$1\" stayed open"
}
