#!/usr/bin/env bash
# A paste into a terminal, where Ctrl+V is no paste: Kopino puts the entry on the PRIMARY
# selection as well and types Shift+Insert. `cat` in xterm writes what it gets to a file.
# Usage: terminal.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

command -v xterm >/dev/null || { echo "xterm is missing"; exit 77; }

start_trayer
start_kopino
copy 'echo pasted by Kopino'
copy 'the newest entry'

# Raw: every byte reaches cat as typed, a ^V included.
launch "$work/xterm.log" xterm -fa monospace -T 'Kopino test terminal' \
  -e sh -c "stty raw -echo; exec cat > '$work/terminal.txt'"
xterm_pid=$launched_pid
await 10 "xterm" eval 'terminal=$(xdotool search --onlyvisible --pid $xterm_pid 2>/dev/null | head -n 1); [ -n "$terminal" ] && [ -f "$work/terminal.txt" ]'
xdotool windowactivate --sync "$terminal"
await 5 "xterm in front" eval '[ "$(xdotool getactivewindow)" = "$terminal" ]'

open_popup d
tap d 1
release_ctrl
await 3 "the popup hiding after the paste" popup_hidden
terminal_holds() { [ "$(cat "$work/terminal.txt")" = 'echo pasted by Kopino' ]; }
poll_until 5 0.1 "cat to get the entry" terminal_holds ||
  fail "cat in xterm got \"$(od -c "$work/terminal.txt" | head -n 3)\", not the entry"
[ "$(xclip -selection primary -o)" = 'echo pasted by Kopino' ] ||
  fail "PRIMARY holds \"$(xclip -selection primary -o)\""
[ "$(clipboard)" = 'echo pasted by Kopino' ] || fail "the clipboard holds \"$(clipboard)\""
ok "a paste into xterm arrives through PRIMARY and Shift+Insert"
