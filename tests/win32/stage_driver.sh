# Shared by the scripts that play a test program from outside, stage by stage: the program prints
# a line at each stage it reaches ("FAILED: ..." when a check fails) and the script acts on it.
#   source stage_driver.sh PROGRAM_EXE TOOL...
# skips the test (exit 77) when a TOOL or the X display is missing, starts PROGRAM_EXE under Wine
# with its output in $log, and ends it when the script exits, after the script's own
# `stage_cleanup` if it defines one; the program's output is shown then. The program's first
# line is "started"; a failed run without it ends with "NOT STARTED: <program>".
set -uo pipefail
# shellcheck source=scripts/poll.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/poll.sh"
stage_program=$1
shift
for tool in "$@"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-stages.XXXXXX")
log=$work/log
wine "$stage_program" >"$log" 2>&1 </dev/null &
pid=$!
stage_finish() {
  local status=$?
  declare -F stage_cleanup >/dev/null && stage_cleanup
  kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  echo "--- program output:"
  cat "$log"
  # The program's first stage, "started", is printed as soon as it runs: without it, the
  # program never started, which is the machine's failure and not the test's.
  if [ "$status" -ne 0 ] && ! stage_reached started; then
    echo "NOT STARTED: $(basename "$stage_program")"
  fi
  rm -rf "$work"
  exit "$status"
}
trap stage_finish EXIT

# The keys go to the X window that has the focus: Wine's virtual desktop. Fails the test when
# there is none.
focus_wine_desktop() {
  local desktop
  desktop=$(xdotool search --name 'Wine desktop' | head -n 1)
  [ -n "$desktop" ] && xdotool windowfocus --sync "$desktop" ||
    { echo "FAILED: no Wine desktop window"; exit 1; }
}

# Wine's console may end lines with CR LF.
stage_reached() { tr -d '\r' <"$log" | grep -qx "$1"; }
stage_over() { grep -q '^FAILED' "$log" || ! kill -0 "$pid" 2>/dev/null; }
reached_or_over() { stage_reached "$1" || stage_over; }

# Waits for the program to print `stage`; fails when it reports a failure, ends or times out.
await() {
  local stage=$1
  poll_until 30 0.1 "the stage \"$stage\"" reached_or_over "$stage" 2>/dev/null
  # The program may print its last stage and end between the two looks at it.
  stage_reached "$stage" && return 0
  echo "FAILED: waiting for \"$stage\""
  exit 1
}

# Waits for the program's end and checks its exit status.
await_end() {
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || { echo "FAILED: the program ended with status $status"; exit 1; }
}
