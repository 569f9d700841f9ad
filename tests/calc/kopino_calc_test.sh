#!/bin/sh
# Runs kopino-calc on arguments and on standard input and compares its output byte for byte.
# Usage: kopino_calc_test.sh PATH-TO-KOPINO-CALC [EMULATOR...]
tool=$1
shift
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
failures=0
never_started=
emulated=$*

# check NAME EXPECTED-printf-format COMMAND...: the output of COMMAND must equal EXPECTED and its
# status must be 0.
check() {
  name=$1 expected=$2
  shift 2
  printf "$expected" >"$dir/expected"
  WINEDEBUG=-all,+loaddll "$@" >"$dir/actual" 2>"$dir/trace"
  status=$?
  # Under Wine, a run that loaded no library never started: the machine's failure, not ours.
  if [ "$status" -ne 0 ] && [ -n "$emulated" ] && ! grep -q loaddll "$dir/trace"; then
    never_started=1
  fi
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: exit status $status"
    failures=$((failures + 1))
  elif ! cmp -s "$dir/expected" "$dir/actual"; then
    echo "FAIL $name: expected / actual bytes:"
    od -c "$dir/expected"
    od -c "$dir/actual"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# "$@" is the emulator (empty natively); a file goes to standard input through sh -c.
check "answers each argument in order" '3\n-5\nE\n\n2\n33.3333333333333\n' \
  "$@" "$tool" 1+2 -5 --2 "" "1 2" 100/3
check "takes arguments that look like options as texts" 'E\nE\n-5\n' \
  "$@" "$tool" --help -h -5

printf '1+2\n1+2\r\n\n100/3' >"$dir/lines"
check "answers each stdin line and a last line without LF; CR belongs to the text" \
  '3\nE\n\n33.3333333333333\n' sh -c '"$@" <"$0"' "$dir/lines" "$@" "$tool"

printf 'a\n' >"$dir/one"
check "an input ending in LF has no extra empty line" 'E\n' \
  sh -c '"$@" <"$0"' "$dir/one" "$@" "$tool"

: >"$dir/empty"
check "empty input answers nothing" '' sh -c '"$@" <"$0"' "$dir/empty" "$@" "$tool"

printf '1\0002\n007\n' >"$dir/nul"
check "a NUL byte belongs to the text" 'E\n007\n' sh -c '"$@" <"$0"' "$dir/nul" "$@" "$tool"

[ "$failures" -eq 0 ] && exit 0
[ -n "$never_started" ] && echo "NOT STARTED: kopino-calc"
exit 1
