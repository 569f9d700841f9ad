#!/usr/bin/env bash
# Text copied by an X11 program reaches Kopino's clipboard layer under Wine, and text the layer
# writes reaches X11 programs. Usage: xclip_test.sh CLIPBOARD_TOOL_EXE
set -uo pipefail
# shellcheck source=scripts/poll.sh
source "$(dirname "$0")/../../scripts/poll.sh"
# shellcheck source=tests/win32/wine_trace.sh
source "$(dirname "$0")/wine_trace.sh"
tool=$1
command -v xclip >/dev/null || { echo "xclip is missing"; exit 77; }
trace=$(mktemp)
never_started=$trace.never-started
trap 'rm -f "$trace" "$never_started"' EXIT

# Runs the tool; a run that never started is marked, and a failed test then says so.
run_tool() {
  WINEDEBUG=$(wine_trace_channels) wine "$tool" "$@" 2>"$trace"
  local status=$?
  [ "$status" -eq 0 ] || wine_ever_started "$trace" || touch "$never_started"
  return "$status"
}

failures=0
check() {  # name expected actual
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    printf '  expected: %q\n  actual:   %q\n' "$2" "$3"
    failures=$((failures + 1))
  fi
}

# X11 to Windows: LF becomes CRLF; the rest arrives exactly. xclip -quiet stays in the
# foreground, serving the selection until it is stopped.
printf 'café 日本 😀\ttab\nline two' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
xclip_pid=$!
expected=$'café 日本 😀\ttab\r\nline two'
windows_reads() { [ "$(run_tool read)" = "$expected" ]; }
poll_until 5 0.1 "Windows programs reading the copy from X" windows_reads
check "x11 to windows" "$expected" "$(run_tool read)"
kill "$xclip_pid" 2>/dev/null
wait "$xclip_pid" 2>/dev/null

# Windows to X11.
printf 'コピー ✓ 😀' | run_tool write
check "windows to x11" 'コピー ✓ 😀' "$(timeout 10 xclip -o -selection clipboard)"

[ "$failures" -eq 0 ] && exit 0
[ -f "$never_started" ] && echo "NOT STARTED: clipboard_tool"
exit 1
