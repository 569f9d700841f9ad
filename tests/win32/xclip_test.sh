#!/usr/bin/env bash
# Text copied by an X11 program reaches Kopino's clipboard layer under Wine, and text the layer
# writes reaches X11 programs. Usage: xclip_test.sh CLIPBOARD_TOOL_EXE
set -uo pipefail
tool=$1
command -v xclip >/dev/null || { echo "xclip is missing"; exit 77; }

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
sleep 0.3
check "x11 to windows" $'café 日本 😀\ttab\r\nline two' "$(wine "$tool" read)"
kill "$xclip_pid" 2>/dev/null
wait "$xclip_pid" 2>/dev/null

# Windows to X11.
printf 'コピー ✓ 😀' | wine "$tool" write
check "windows to x11" 'コピー ✓ 😀' "$(timeout 10 xclip -o -selection clipboard)"

[ "$failures" -eq 0 ]
