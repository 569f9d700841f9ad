# Shared by the end-to-end scenarios: each scenario sources this file as
#   source lib.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR
# and runs on a session of scripts/wine-env.sh (DISPLAY and WINEPREFIX set). It starts from a
# known state: an empty clipboard, kopino.exe copied into a folder of its own with the settings
# file the scenario writes, Wine's notepad as the program in front. Everything started here is
# ended when the scenario exits.
#
# Under Wine a program now and then never starts at all. Every Wine program started here is
# traced from its first loaded library on; one that ends without a single trace line never
# started, and the scenario then ends with "NOT STARTED: <program>" so that the test runner
# can run it again. Any other failure is the scenario's.
set -uo pipefail
# shellcheck source=tests/e2e_steps.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_steps.sh"
# shellcheck source=tests/win32/wine_trace.sh
source "$(dirname "${BASH_SOURCE[0]}")/../win32/wine_trace.sh"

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
# Every Wine program started here: "pid name trace" per line.
e2e_programs=$work/programs

e2e_never_started() { echo "$1" >>"$work/not-started"; }

# The names of the programs that ended without ever starting, one line.
e2e_programs_never_started() {
  local pid name trace
  [ -f "$e2e_programs" ] || return 0
  while read -r pid name trace; do
    kill -0 "$pid" 2>/dev/null || wine_ever_started "$trace" || e2e_never_started "$name"
  done <"$e2e_programs"
  [ -f "$work/not-started" ] && sort -u "$work/not-started" | tr '\n' ' '
}

e2e_finish() {
  local status=$? pid never_started
  xdotool keyup ctrl keyup d keyup j keyup space 2>/dev/null
  never_started=$(e2e_programs_never_started)
  for pid in $(cut -d' ' -f1 "$e2e_programs" 2>/dev/null) "${e2e_copiers[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
  # A program that never started makes every check after it meaningless, a passing one too.
  if [ -n "$never_started" ]; then
    echo "NOT STARTED: $never_started"
    exit 1
  fi
  exit "$status"
}
trap e2e_finish EXIT

# Starts a Wine program in the background, traced, its standard input and output closed; its
# process id goes to launched_pid. Usage: launch NAME TRACE_FILE DEBUG_CHANNELS CMD...
launch() {
  local name=$1 trace=$2 channels=$3
  shift 3
  WINEDEBUG=$(wine_trace_channels "$channels") "$@" >/dev/null 2>"$trace" </dev/null &
  launched_pid=$!
  echo "$launched_pid $name $trace" >>"$e2e_programs"
}

# Runs the observer, with a trace of its own call. A call that never started is marked for
# e2e_finish and answers like a negative answer meanwhile.
observe() {
  local trace="$work/observe.$BASHPID.trace" status
  WINEDEBUG=$(wine_trace_channels) wine "$e2e_observer" "$@" 2>"$trace"
  status=$?
  [ "$status" -eq 0 ] || wine_ever_started "$trace" || e2e_never_started observer
  return "$status"
}

# Waits until CMD shows that the program of process `pid` is up; fails if it ends first.
await_up() {
  local name=$1 pid=$2 seconds=$3
  shift 3
  up_or_ended() { "$@" || ! kill -0 "$pid" 2>/dev/null; }
  await "$seconds" "$name to start" up_or_ended "$@"
  "$@" || fail "$name ended at start"
}

# The settings file as the program left it, without the CRs of its line ends.
settings_text() { tr -d '\r' <"$settings"; }

# Writes the settings file from lines given as arguments, with Windows line ends.
write_settings() {
  printf '%s\r\n' "$@" >"$settings"
}

tray_windows() { observe windows | grep -c '^KopinoTrayWindow '; }

# Starts kopino.exe from its folder (the settings file is the one beside it) with an empty
# clipboard, and waits for its tray icon and its hidden popup. With an argument, first answers
# that many "hotkey refused" boxes of the start-up (hotkeys another program holds).
start_kopino() {
  local refusals=${1:-0}
  observe clear-clipboard || fail "the clipboard could not be emptied"
  launch_kopino "$work" "${E2E_KOPINO_LOG:-$work/kopino.trace}"
  kopino_pid=$launched_pid
  for ((; refusals > 0; refusals--)); do
    await_box Kopino 'ホットキーの割り当てに失敗しました。'
    answer_box Kopino ok
  done
  await_kopino_tray
  await 5 "kopino.exe's Select window" observe popup
}

# Starts the kopino.exe in `folder`; await_kopino_tray then waits for its tray icon.
launch_kopino() {
  local folder=$1 trace=$2
  tray_windows_before=$(tray_windows)
  launch kopino.exe "$trace" "${E2E_KOPINO_DEBUG:-}" \
    bash -c 'cd "$1" && exec wine ./kopino.exe' - "$folder"
}

await_kopino_tray() {
  more_tray_windows() { [ "$(tray_windows)" -gt "$tray_windows_before" ]; }
  await_up kopino.exe "$launched_pid" 20 more_tray_windows
}

kopino_running() { kill -0 "$kopino_pid" 2>/dev/null; }

# Waits for kopino.exe to end and checks that it ended normally.
await_kopino_end() {
  await 15 "kopino.exe to end" eval '! kopino_running'
  wait "$kopino_pid"
  local status=$?
  kopino_pid=
  [ "$status" -eq 0 ] || fail "kopino.exe ended with status $status"
}

# Starts Wine's notepad and clicks into its text, so that it is the program in front.
start_notepad() {
  launch notepad "${E2E_NOTEPAD_LOG:-$work/notepad.trace}" "${E2E_NOTEPAD_DEBUG:-}" \
    wine 'C:\windows\system32\notepad.exe'
  notepad_pid=$launched_pid
  await_up notepad "$notepad_pid" 15 observe notepad-point
  focus_notepad
}

notepad_has_focus() { observe foreground | grep -q '^front Notepad .*focus Edit'; }

# Clicks into notepad's text and waits until its edit area has the keyboard focus. The pointer
# arrives first, and Kopino, notepad and the shell handle what Wine has sent them (the moves
# and the activation before) before the button goes down: pressed at once, the click now and
# then left the desktop or the window before in front although notepad took the focus (7 of 60
# runs of the task-bar scenario, right after the letter guard's box; none of 30 since).
focus_notepad() {
  local x y
  read -r x y < <(observe notepad-point) || fail "notepad has no edit area"
  xdotool mousemove --sync "$x" "$y"
  observe settle || fail "Kopino, notepad or the shell does not answer messages"
  xdotool click 1
  poll_until 5 0.1 "notepad in front" notepad_has_focus ||
    fail "a click did not bring notepad to the front: $(observe foreground)"
}

notepad_text() { observe notepad; }
clear_notepad() { observe notepad-clear || fail "notepad's text could not be emptied"; }

# Waits until notepad holds exactly `text`.
await_notepad() {
  local text=$1 what=$2 seen
  notepad_holds() { [ "$(notepad_text)" = "$text" ]; }
  poll_until 5 0.1 "notepad to hold \"$text\"" notepad_holds || {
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

# The letter of the Select hotkey in force (a scenario that sets another one says so).
e2e_letter=d

popup_has_list() { [ "$(popup_state | cut -d' ' -f4)" != - ]; }

# The popup makes its list at its first opening, and the scenarios read the history from it:
# until then it opens once with Ctrl and the letter, as soon as there is an entry to show, and
# closes with Escape, Ctrl held, which pastes nothing and leaves the history as it was.
make_popup_list() {
  local deadline=$((SECONDS + 5))
  while ! popup_has_list; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the popup never opened to show its list"
    xdotool keydown ctrl
    sleep 0.2
    xdotool keydown "$e2e_letter"
    poll_until 1 0.1 "the popup's first opening" popup_visible 2>/dev/null
    xdotool keyup "$e2e_letter"
    sleep 0.3
    if popup_visible; then
      xdotool key Escape
      await 3 "Escape closing the popup" popup_hidden
    fi
    xdotool keyup ctrl
  done
}

# Waits until the newest entry of the history is `text` (a capture).
await_top() {
  local text=$1 what=$2
  make_popup_list
  poll_until 5 0.1 "the newest entry \"$text\"" popup_top_is "$text" ||
    fail "$what: the newest entry is \"$(popup_lines | head -n 1)\""
}

# Ctrl held, the letter pressed: the popup opens; the letter released: it is armed.
open_popup() {
  local letter=${1:-d}
  xdotool keydown ctrl
  sleep 0.2
  xdotool keydown "$letter"
  await 5 "Ctrl+$letter opening the popup" popup_visible
  xdotool keyup "$letter"
  sleep 0.3
}

# One more tap of the letter with Ctrl held; waits for the selection to reach `expected`.
tap() {
  local letter=$1 expected=$2
  xdotool keydown "$letter"
  sleep 0.1
  xdotool keyup "$letter"
  await 3 "a tap selecting entry $expected" popup_selected_is "$expected"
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
  await 5 "the tray menu opening on a left click" observe menu
  read -r menu_left menu_top menu_right menu_bottom < <(observe menu)
}

# Items are 16 px tall from 3 px below the menu's top; the separator is 9 px; the last item's
# centre is 11 px above the menu's bottom. Items: 0 Options, 1 Clear history, 2 Stop, last Quit.
click_menu_item() {
  local y
  if [ "$1" = last ]; then y=$((menu_bottom - 11)); else y=$((menu_top + 3 + 16 * $1 + 8)); fi
  xdotool mousemove $((menu_left + 30)) "$y" click 1
  await 3 "the tray menu closing" eval '! observe menu'
}

# Options in the tray menu; waits until the Option dialog shows.
open_options() {
  open_tray_menu
  click_menu_item 0
  await 5 "Options showing the Option dialog" observe rect Option
}

# Clicks the Option dialog's Close button (閉じる), which applies and saves the options.
press_close() {
  local x y
  read -r x y < <(observe labelled Option 閉じる) || fail "no Close button"
  xdotool mousemove "$x" "$y" click 1
}

# Presses Close and waits until the dialog is hidden.
close_options() {
  press_close
  await 5 "Close hiding the dialog" eval '! observe rect Option'
}

# Waits for the message box titled `title` and checks its text.
await_box() {
  local title=$1 text=$2 seen
  await 5 "a message box \"$title\"" observe box "$title"
  seen=$(observe box "$title")
  [ "$seen" = "$text" ] || fail "the box \"$title\" says \"$seen\", not \"$text\""
}

# Answers the box titled `title` and waits until that very box is gone (another one of the same
# title may follow at once).
answer_box() {
  local title=$1 button=$2 answered
  answered=$(observe box-handle "$title") || fail "no box \"$title\" to answer"
  observe answer "$title" "$button" || fail "the box \"$title\" could not be answered"
  box_answered() { [ "$(observe box-handle "$title")" != "$answered" ]; }
  await 5 "the box \"$title\" closing" box_answered
}
