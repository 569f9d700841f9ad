# shellcheck shell=bash
# A virtual X display of our own: Xvfb (1280x1024x24) and, on request, openbox on it. Sourced
# by wine-env.sh and x11-env.sh.
#
#   kopino_x_start DIR [wm]   starts Xvfb (logs in DIR), exports DISPLAY; with "wm" also openbox
#   kopino_x_stop             ends what kopino_x_start started, by process id
#
# Xvfb picks a free display number itself. File descriptors 7 and 8 of the calling shell are
# not passed on to the servers, which would otherwise hold them open.

# shellcheck source=scripts/poll.sh
source "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

kopino_x_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

kopino_x_start() {
  local dir=$1 wm=${2:-}
  local display_file="$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" \
    >"$dir/xvfb.log" 2>&1 7>&- 8>&- &
  KOPINO_X_XVFB_PID=$!
  if ! poll_until 30 0.1 "Xvfb's display number" grep -q '[0-9]' "$display_file"; then
    echo "x-display: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(tr -dc '0-9' <"$display_file")"
  if ! poll_until 30 0.1 "the display to answer" xdpyinfo; then
    echo "x-display: the display $DISPLAY does not answer" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  [ "$wm" = wm ] || return 0
  HOME="$dir" openbox --sm-disable >"$dir/openbox.log" 2>&1 7>&- 8>&- &
  KOPINO_X_OPENBOX_PID=$!
  if ! poll_until 30 0.1 "openbox to run" kopino_x_wm_running; then
    echo "x-display: openbox did not start" >&2
    cat "$dir/openbox.log" >&2
    return 1
  fi
}

kopino_x_stop() {
  local pid
  for pid in ${KOPINO_X_OPENBOX_PID:-} ${KOPINO_X_XVFB_PID:-}; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  unset KOPINO_X_OPENBOX_PID KOPINO_X_XVFB_PID
}
