#!/usr/bin/env bash
# The session's end: SIGTERM (log-off) or SIGINT (Ctrl+C in a terminal) ends Kopino at once and
# as Quit does, saving the position, also while one of its message boxes is open and while it
# waits for a clipboard owner that does not answer.
# Usage: session_end.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

# Kopino waits in a clipboard read: a poll of its clipboard connection and of the pipe the end
# signals arrive on (the main loop polls more descriptors than these two).
in_clipboard_read() {
  local call fds count rest
  read -r call fds count rest <"/proc/$kopino_pid/syscall" || return 1
  [ "$call" = 7 ] && [ "$count" = 0x2 ]  # poll(2) on x86-64
}

start_trayer
start_editor

start_kopino
choose_menu_item c
await_box 確認
kill -TERM "$kopino_pid"
await_kopino_end
expect_position_saved
ok "SIGTERM while the Clear history box is open ends Kopino as Quit does"

# A second Kopino reports the hotkeys the first holds; SIGINT while its box is open ends it.
start_kopino
first_pid=$kopino_pid
launch "$work/second.log" "$work/bin/kopino"
kopino_pid=$launched_pid
await_box Kopino
kill -INT "$kopino_pid"
await_kopino_end
ok "SIGINT while the box of a refused hotkey is open ends Kopino"
kopino_pid=$first_pid

# The formula hotkey reads the clipboard from an owner that has stopped answering.
copy "held by a program that hangs"
owner_pid=$launched_pid
kill -STOP "$owner_pid"
focus_editor
xdotool key ctrl+3
await 5 "Kopino waiting for the clipboard's owner" in_clipboard_read
kill -TERM "$kopino_pid"
await_kopino_end
kill -CONT "$owner_pid"
ok "SIGTERM while a clipboard read waits ends Kopino"
