#!/usr/bin/env bash
# A Wayland session of its own for the Wayland desktop's tests and the native Kopino: headless
# sway (1280x1024, pixman, no GPU and no input devices). Nothing is downloaded.
#
#   scripts/wayland-env.sh run CMD [ARG...]
#       starts a session, runs CMD in it (WAYLAND_DISPLAY, XDG_RUNTIME_DIR, SWAYSOCK and
#       GDK_BACKEND=wayland exported, DISPLAY unset, HOME and XDG_CONFIG_HOME in a folder of the
#       session's own), stops the session and exits with CMD's status. KOPINO_SWAY_CONFIG names
#       a file whose lines are added to sway's configuration (key bindings, say).
#       KOPINO_COMPOSITOR=weston runs headless weston instead: a compositor without data-control.
#
# sway refuses to run as root: started by root, it runs as the unprivileged user nobody, while
# CMD keeps the caller's user (root may use nobody's sockets).
set -uo pipefail

# shellcheck source=scripts/poll.sh
source "$(dirname "$0")/poll.sh"

if [ "${1:-}" != run ] || [ $# -lt 2 ]; then
  sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
shift
compositor=${KOPINO_COMPOSITOR:-sway}
case "$compositor" in
  sway|weston) ;;
  *) echo "wayland-env: KOPINO_COMPOSITOR must be sway or weston" >&2; exit 2 ;;
esac
command -v "$compositor" >/dev/null ||
  { echo "wayland-env: $compositor is missing (scripts/deps.sh wayland)" >&2; exit 1; }

session=$(mktemp -d "${TMPDIR:-/tmp}/kopino-wayland.XXXXXX") || exit 1
chmod 755 "$session"
runtime="$session/run"
mkdir -m 700 "$runtime" "$session/sway-home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$runtime" "$session/sway-home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

{
  echo "output HEADLESS-1 resolution 1280x1024"
  echo "xwayland disable"
  [ -n "${KOPINO_SWAY_CONFIG:-}" ] && cat "$KOPINO_SWAY_CONFIG"
} >"$session/sway.config"

sway_pid=
stop() {
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
  rm -rf "$session"
}
trap stop EXIT
trap 'stop; exit 130' INT TERM

if [ "$compositor" = weston ]; then
  "${as_user[@]}" env -i PATH="$PATH" HOME="$session/sway-home" XDG_RUNTIME_DIR="$runtime" \
    weston --backend=headless-backend.so --socket=wayland-1 --width=1280 --height=1024 \
    --idle-time=0 >"$session/sway.log" 2>&1 7>&- 8>&- &
else
  "${as_user[@]}" env -i PATH="$PATH" HOME="$session/sway-home" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$session/sway.config" >"$session/sway.log" 2>&1 7>&- 8>&- &
fi
sway_pid=$!

weston_ready() {
  kill -0 "$sway_pid" 2>/dev/null || return 2
  [ -S "$runtime/wayland-1" ] || return 1
  export WAYLAND_DISPLAY=wayland-1
}
sway_ready() {
  kill -0 "$sway_pid" 2>/dev/null || return 2
  local socket ipc
  socket=$(find "$runtime" -maxdepth 1 -name 'wayland-[0-9]*' ! -name '*.lock' -print -quit)
  ipc=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
  [ -n "$socket" ] && [ -n "$ipc" ] || return 1
  SWAYSOCK="$ipc" swaymsg -t get_outputs >/dev/null 2>&1 || return 1
  export WAYLAND_DISPLAY=${socket##*/} SWAYSOCK=$ipc
}
# Exported by the last, successful try.
if ! poll_until 30 0.1 "$compositor's sockets" "${compositor}_ready" || ! "${compositor}_ready"; then
  echo "wayland-env: $compositor did not start" >&2
  cat "$session/sway.log" >&2
  exit 1
fi
echo "wayland-env: WAYLAND_DISPLAY=$WAYLAND_DISPLAY" >&2

mkdir -p "$session/home"
unset DISPLAY
XDG_RUNTIME_DIR="$runtime" GDK_BACKEND=wayland NO_AT_BRIDGE=1 HOME="$session/home" \
  XDG_CONFIG_HOME="$session/home/.config" "$@"
