# shellcheck shell=bash
# What the Wayland scenarios share. Each scenario runs itself again inside a headless sway of its
# own (scripts/wayland-env.sh, with a private session bus), whose bindings run `kopino --select`
# and `kopino --formula` as a user's would, and drives Kopino from outside: one virtual keyboard
# for the whole scenario (wl_keys), copies by wl_clip_owner (which reports each read of its
# copy), a StatusNotifierWatcher on the session bus (sni_watcher.py), and the test editor under
# GDK_BACKEND=wayland, which writes its text and whether it has the keyboard to files.
#   source lib.sh KOPINO EDITOR WL_KEYS WL_CLIP_OWNER SCREENSHOT_DIR
# Sets e2e_scenario; ok and fail report, finish ends the scenario with its status.
set -uo pipefail
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_root=$(cd "$e2e_here/../.." && pwd)
# shellcheck source=scripts/poll.sh
source "$e2e_root/scripts/poll.sh"

e2e_kopino=$1 e2e_editor=$2 e2e_keys=$3 e2e_owner=$4 e2e_shots=$5
e2e_scenario=$(basename "$0" .sh)

# Outside the session: start one (sway unless KOPINO_COMPOSITOR says otherwise) and run the
# scenario in it, with a folder the compositor's user may write into for the bindings' output.
if [ -z "${KOPINO_E2E_WORK:-}" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-e2e-wayland.XXXXXX")
  chmod 777 "$work"
  trap 'rm -rf "$work"' EXIT
  # The compositor's user runs the bindings and may not reach into the build tree (a checkout
  # in a private folder): they run a copy of the command, which needs nothing beside it to send
  # a trigger. Each trigger sent adds a line to a file, so that a scenario knows Kopino has it.
  install -m 755 "$e2e_kopino" "$work/kopino"
  {
    echo "bindsym Ctrl+d exec sh -c '$work/kopino --select && echo select >>$work/triggers'"
    echo "bindsym Ctrl+3 exec sh -c '$work/kopino --formula && echo formula >>$work/triggers'"
  } >"$work/sway.config"
  KOPINO_SWAY_CONFIG="$work/sway.config" KOPINO_E2E_WORK="$work" \
    "$e2e_root/scripts/wayland-env.sh" run dbus-run-session -- bash "$0" "$@"
  exit
fi
work=$KOPINO_E2E_WORK
failures=0
pids=()
ok() { echo "ok: $1"; }
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }
check() {  # check DESCRIPTION CMD...
  if "${@:2}"; then ok "$1"; else fail "$1"; fi
}
cleanup() {
  exec 9>&- 2>/dev/null
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
finish() {
  [ "$failures" -eq 0 ] && echo "$e2e_scenario: all passed" || echo "$e2e_scenario: $failures failed"
  exit $((failures > 0))
}
started() { pids+=("$1"); }

# --- the keyboard: one virtual keyboard, each command awaited until the compositor has it.
start_keys() {
  mkfifo "$work/keys"
  "$e2e_keys" "$work/keys" >"$work/keys.out" 2>&1 &
  started $!
  exec 9>"$work/keys"
}
key() {  # key COMMAND...: each as wl_keys reads it ("down 29", "tap 32", "up 29")
  local command before
  for command in "$@"; do
    before=$(grep -c '^ok' "$work/keys.out")
    echo "$command" >&9
    poll_until 10 0.02 "wl_keys to type '$command'" \
      bash -c "[ \$(grep -c '^ok' '$work/keys.out') -gt $before ]" || fail "typing $command"
  done
}
triggers() { cat "$work/triggers" 2>/dev/null | wc -l; }
chord() {  # chord KEY: taps KEY (Ctrl held) and waits until its binding has told Kopino
  local before
  before=$(triggers)
  key "tap $1"
  poll_until 10 0.02 "the binding's trigger" bash -c "[ \$(cat '$work/triggers' 2>/dev/null | wc -l) -gt $before ]" ||
    fail "the binding of key $1 runs"
}
readonly CTRL=29 KEY_D=32 KEY_3=4 SPACE=57 UP=103 DOWN=108 ESCAPE=1

# --- the tray host's watcher.
start_watcher() {
  /usr/bin/python3 "$e2e_root/tests/wayland_tools/sni_watcher.py" >"$work/watcher.out" 2>&1 &
  started $!
  poll_until 10 0.05 "the StatusNotifierWatcher" grep -q '^watching' "$work/watcher.out"
}

# --- the compositor's windows. The tree is read whole before grep: grep -q ending the pipe at
# its first match would kill swaymsg mid-write, and pipefail would take that for no such window.
window_titled() {  # window_titled TITLE: whether sway shows a window of that title
  local tree
  tree=$(swaymsg -t get_tree) && grep -qF "\"name\": \"$1\"" <<<"$tree"
}

# --- the popup in a screenshot of an output showing no window: "LEFT TOP WIDTH HEIGHT" in the
# output's pixels, or "none".
popup_frame() {
  grim -t ppm "$work/frame.ppm" && /usr/bin/python3 "$e2e_here/popup_frame.py" "$work/frame.ppm"
}
frame_is() { [ "$(popup_frame)" = "$1" ]; }
await_frame() {  # await_frame "LEFT TOP WIDTH HEIGHT" WHAT
  if poll_until 10 0.1 "the popup at $1" frame_is "$1"; then
    ok "$2"
  else
    fail "$2: the screen shows '$(popup_frame)', not '$1'"
  fi
}
# With no window open: Ctrl held, the popup opens; released, it pastes (into no window) and goes.
open_popup() { key "down $CTRL"; chord $KEY_D; }
release_popup() {
  key "up $CTRL"
  poll_until 10 0.1 "the popup gone" frame_is none || fail "the popup closes"
}

# --- the editor.
editor_text() { cat "$work/editor.txt" 2>/dev/null; }
editor_focus() { cat "$work/editor.txt.focus" 2>/dev/null; }
start_editor() {
  "$e2e_editor" "$work/editor.txt" >"$work/editor.log" 2>&1 &
  editor_pid=$!
  started $editor_pid
  poll_until 10 0.05 "the editor's keyboard" bash -c "[ \"\$(cat '$work/editor.txt.focus' 2>/dev/null)\" = active ]"
}
clear_editor() {
  rm -f "$work/editor.txt"
  kill -USR1 "$editor_pid"
  poll_until 5 0.02 "the editor emptied" test -f "$work/editor.txt"
}
await_editor() {  # await_editor TEXT WHAT
  if poll_until 10 0.05 "the editor to show $2" bash -c "[ \"\$(cat '$work/editor.txt')\" = \"\$1\" ]" _ "$1"; then
    ok "$2"
  else
    fail "$2: the editor has '$(editor_text)', not '$1'"
  fi
}
popup_has_keyboard() { [ "$(editor_focus)" = inactive ]; }
editor_has_keyboard() { [ "$(editor_focus)" = active ]; }

# --- copies: another program's, awaited until Kopino has read it.
copy() {  # copy [wl_clip_owner OPTION...] TEXT
  local out="$work/owner.$RANDOM.out"
  "$e2e_owner" "$@" >"$out" 2>&1 &
  started $!
  poll_until 10 0.02 "the copy made" grep -q '^ready' "$out" &&
    poll_until 10 0.02 "Kopino to read the copy" grep -q '^sent ' "$out"
}

# --- Kopino.
write_settings() {  # write_settings LINE...: Kopino's settings file
  mkdir -p "$XDG_CONFIG_HOME/kopino"
  printf '%s\r\n' "$@" >"$XDG_CONFIG_HOME/kopino/KOPINO.INI"
}
start_kopino() {
  "$e2e_kopino" >"$work/kopino.log" 2>&1 &
  kopino_pid=$!
  started $kopino_pid
  poll_until 10 0.05 "Kopino's trigger socket" test -S "$XDG_RUNTIME_DIR/kopino-trigger"
  # The bindings run as the compositor's user (nobody, when the scenario runs as root).
  chmod 666 "$XDG_RUNTIME_DIR/kopino-trigger"
  [ -n "$(grep -l '^item' "$work/watcher.out" 2>/dev/null)" ] ||
    poll_until 10 0.05 "Kopino's tray item" grep -q '^item' "$work/watcher.out"
}

# Kopino with a tray host of its own, so that it can be quit from its menu and started again.
start_kopino_in_tray() {
  start_watcher
  watcher_pid=$!
  start_kopino
  item=$(sed -n 's/^item //p' "$work/watcher.out" | head -n 1)
}
quit_kopino() {  # Quit from the tray menu; waits until Kopino and its tray host have ended
  # shellcheck disable=SC2086 # the item is its bus name and its path
  /usr/bin/python3 "$e2e_root/tests/wayland_tools/sni_menu.py" $item click Q
  wait "$kopino_pid"
  kill "$watcher_pid" 2>/dev/null
  wait "$watcher_pid" 2>/dev/null
}

# Hold Ctrl, tap D (the compositor's binding opens the popup), TAPS more taps, release Ctrl.
paste_entry() {  # paste_entry TAPS TEXT WHAT
  local i
  clear_editor
  # The paste goes where the compositor gives the keyboard back: the editor must have it first
  # (a box that has just closed may still hold it).
  poll_until 10 0.02 "the editor's keyboard" editor_has_keyboard || fail "the editor in front"
  key "down $CTRL"
  chord $KEY_D
  poll_until 10 0.02 "the popup to take the keyboard" popup_has_keyboard || fail "the popup opens"
  for ((i = 0; i < $1; i++)); do chord $KEY_D; done
  key "up $CTRL"
  await_editor "$2" "$3"
}

screenshot() { mkdir -p "$e2e_shots" && grim "$e2e_shots/wayland_$1.png" 2>/dev/null; }
