#!/usr/bin/env bash
# An X session of its own for the X11 desktop's tests and the native Kopino: Xvfb
# (1280x1024x24) with openbox. Nothing is downloaded.
#
#   scripts/x11-env.sh run CMD [ARG...]
#       starts a session, runs CMD in it (DISPLAY exported, HOME and XDG_CONFIG_HOME in a
#       folder of the session's own), stops the session and exits with CMD's status.
set -uo pipefail

# shellcheck source=scripts/x-display.sh
source "$(dirname "$0")/x-display.sh"

if [ "${1:-}" != run ] || [ $# -lt 2 ]; then
  sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
shift

session=$(mktemp -d "${TMPDIR:-/tmp}/kopino-x11.XXXXXX") || exit 1
stop() {
  kopino_x_stop
  rm -rf "$session"
}
trap stop EXIT
trap 'stop; exit 130' INT TERM

# A display that goes away under a starting window manager is rare but seen on busy machines:
# one more try on a new display.
if ! kopino_x_start "$session" wm; then
  kopino_x_stop
  sleep 2
  kopino_x_start "$session" wm || exit 1
fi
echo "x11-env: DISPLAY=$DISPLAY" >&2
# The tests' settings and GTK's caches stay inside the session.
mkdir -p "$session/home"
HOME="$session/home" XDG_CONFIG_HOME="$session/home/.config" "$@"
