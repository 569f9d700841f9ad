#!/usr/bin/env bash
# A Wine session on an X display of its own: Xvfb (1280x1024x24), openbox, and a Wine prefix set
# up as a 1280x1024 virtual desktop with Japanese fonts. Nothing is downloaded.
#
#   scripts/wine-env.sh run [--prefix DIR] CMD [ARG...]
#       starts a session, runs CMD in it (DISPLAY, WINEPREFIX, WINEDEBUG... exported), stops the
#       session and exits with CMD's status.
#   source scripts/wine-env.sh; kopino_wine_start [DIR]; ...; kopino_wine_stop
#       the same from a shell of your own; kopino_wine_start sets a trap that stops the session.
#
# The prefix (default: ~/.cache/kopino/wineprefix) is created on first use (~15 s) and reused.
# Only one session uses a prefix at a time. Everything the session started is ended by process
# id (Xvfb, openbox) or by `wineserver -k` for its own prefix. The session uses file
# descriptors 7 and 8 of the shell that starts it.

kopino_wine_default_prefix() {
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/kopino/wineprefix"
}

# shellcheck source=scripts/x-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/x-display.sh"

# Bump when the prefix setup below changes, so old prefixes are set up again.
KOPINO_WINE_PREFIX_VERSION=1

kopino_wine_prepare_prefix() {
  local marker="$WINEPREFIX/.kopino-prefix"
  [ "$(cat "$marker" 2>/dev/null)" = "$KOPINO_WINE_PREFIX_VERSION" ] && return 0
  echo "wine-env: setting up the Wine prefix $WINEPREFIX" >&2
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
  {
    # A virtual desktop: without it X focus and Windows activation disagree.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
    # Japanese text in the popup's face and in the default UI fonts.
    wine reg add "$key\\FontSubstitutes" /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f
    for face in Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2'; do
      wine reg add "$key\\FontLink\\SystemLink" /v "$face" /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f
    done
  } >/dev/null 2>&1 || { echo "wine-env: could not write the prefix's registry" >&2; return 1; }
  # Registry changes take effect with a fresh wineserver.
  wineserver -k 2>/dev/null
  wineserver -w
  echo "$KOPINO_WINE_PREFIX_VERSION" >"$marker"
}

kopino_wine_stop() {
  trap - EXIT INT TERM
  # The keeper ends when its input closes; then no Wine program is starting up while the
  # server is killed (one that connects afterwards would start a new server).
  exec 7>&-
  if [ -n "${KOPINO_WINE_KEEPER_PID:-}" ]; then
    poll_until 10 0.1 "the keeper to end" kopino_wine_gone "$KOPINO_WINE_KEEPER_PID"
    wait "$KOPINO_WINE_KEEPER_PID" 2>/dev/null
  fi
  if [ -n "${KOPINO_WINE_SERVER_STARTED:-}" ]; then
    local attempt
    for attempt in 1 2 3; do
      wineserver -k 2>/dev/null
      timeout 20 wineserver -w 2>/dev/null && break
    done
  fi
  kopino_x_stop
  exec 8>&-
  [ -n "${KOPINO_WINE_SESSION:-}" ] && rm -rf "$KOPINO_WINE_SESSION"
  unset KOPINO_WINE_SERVER_STARTED KOPINO_WINE_KEEPER_PID KOPINO_WINE_SESSION
}

kopino_wine_gone() { ! kill -0 "$1" 2>/dev/null; }

# Wine's services and its desktop process start with the first program and inherit its output;
# started here with no output, they cannot hold a test's output pipe open. A program that waits
# for input keeps the desktop (and so the clipboard) alive between the tests' programs.
kopino_wine_start_keeper() {
  wine cmd.exe /c exit >/dev/null 2>&1 </dev/null 8>&-
  local keeper="$KOPINO_WINE_SESSION/keeper"
  mkfifo "$keeper"
  wine cmd.exe /k echo kopino-keeper-ready <"$keeper" >"$keeper.log" 2>&1 8>&- &
  KOPINO_WINE_KEEPER_PID=$!
  exec 7>"$keeper"
  poll_until 30 0.1 "the keeper to start" grep -q kopino-keeper-ready "$keeper.log"
}

kopino_wine_start() {
  local prefix=${1:-$(kopino_wine_default_prefix)}
  mkdir -p "$(dirname "$prefix")" || return 1
  prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

  KOPINO_WINE_SESSION=$(mktemp -d "${TMPDIR:-/tmp}/kopino-wine.XXXXXX") || return 1
  trap 'kopino_wine_stop' EXIT
  trap 'kopino_wine_stop; exit 130' INT TERM

  # One session per prefix: its wineserver serves one display.
  exec 8>"$prefix.lock"
  if ! flock -w 600 8; then
    echo "wine-env: the prefix $prefix stays in use by another session" >&2
    kopino_wine_stop
    return 1
  fi

  if ! kopino_x_start "$KOPINO_WINE_SESSION" wm; then
    kopino_wine_stop
    return 1
  fi

  export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
  KOPINO_WINE_SERVER_STARTED=1
  kopino_wine_prepare_prefix || { kopino_wine_stop; return 1; }
  # A persistent server: each test program then starts in a fraction of a second.
  wineserver -p 8>&-
  kopino_wine_start_keeper
  echo "wine-env: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX" >&2
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  if [ "${1:-}" != run ]; then
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
  fi
  shift
  prefix=
  if [ "${1:-}" = --prefix ]; then
    prefix=$2
    shift 2
  fi
  [ $# -gt 0 ] || { echo "wine-env: run needs a command" >&2; exit 2; }
  # A display that goes away under a starting window manager is rare but seen on busy machines,
  # also twice in a row: more tries, each with a new display.
  kopino_wine_start "$prefix" || { sleep 2; kopino_wine_start "$prefix"; } ||
    { sleep 5; kopino_wine_start "$prefix"; } || exit 1
  "$@"
  status=$?
  kopino_wine_stop
  exit "$status"
fi
