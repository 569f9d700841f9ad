#!/usr/bin/env bash
# Builds kopino.exe (the windows preset, mingw-w64) and runs it under Wine: on your display when
# DISPLAY is set, otherwise on a virtual display of its own (scripts/wine-env.sh), whose screen
# you can look at with `import -window root shot.png` using the DISPLAY it prints. On the virtual
# display it also plays a short copy and paste (scripts/demo.sh) and writes two screenshots into
# build/windows/demo/. Ctrl+C, or Quit in the tray menu, ends Kopino and everything this script
# started.
#   scripts/run.sh
#
# With --native it builds and runs the native Linux kopino instead (the native preset, GTK 3 on
# X11): on your display when DISPLAY is set, with its settings in ~/.config/kopino/; otherwise
# on a virtual display of its own with openbox and trayer as the tray host, where it plays the
# same demo into a small GTK editor (scripts/demo-x11.sh, screenshots in build/native/demo/) and
# keeps its settings in build/native/demo/config/kopino/.
#   scripts/run.sh --native
# On a Wayland session (WAYLAND_DISPLAY set) --native runs it there, on the Wayland desktop.
#
# With --wayland it runs the native kopino on a headless sway of its own (scripts/wayland-env.sh,
# with a private session bus and a StatusNotifierWatcher as the tray host), whose binding
# `Ctrl+d exec kopino --select` opens the popup, plays the same demo there
# (scripts/demo-wayland.sh, screenshots by grim in build/native/demo-wayland/) and ends.
#   scripts/run.sh --wayland
#
# The formula tool, kopino-calc, runs natively on Linux: every argument is a formula text; with
# no arguments it answers each line of standard input.
#   scripts/run.sh --calc '12.5*(3+4)' 1/3
#   printf '1+2\n100/3\n' | scripts/run.sh --calc
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --calc ]; then
  shift
  scripts/deps.sh native >&2
  { cmake --preset native >/dev/null && cmake --build --preset native --target kopino-calc >/dev/null; } >&2
  exec build/native/tools/kopino-calc/kopino-calc "$@"
fi

if [ "${1:-}" = --wayland ]; then
  scripts/deps.sh native x11 wayland >&2
  { cmake --preset native >/dev/null &&
      cmake --build --preset native --target kopino_launcher kopino_test_editor wl_keys \
        -j2 >/dev/null; } >&2
  native=$PWD/build/native
  demo=$native/demo-wayland
  rm -rf "$demo" && mkdir -p "$demo/config" && chmod 755 "$demo"
  # The binding runs a copy of the command: sway's user may not reach into the build tree.
  bindings=$(mktemp -d "${TMPDIR:-/tmp}/kopino-bindings.XXXXXX") && chmod 755 "$bindings"
  install -m 755 "$native/app/kopino" "$bindings/kopino"
  echo "bindsym Ctrl+d exec $bindings/kopino --select" >"$demo/sway.config"
  cat >"$demo/session.sh" <<SESSION
set -u
source scripts/poll.sh
/usr/bin/python3 tests/wayland_tools/sni_watcher.py >"$demo/watcher.log" 2>&1 &
watcher=\$!
poll_until 10 0.1 "the tray host" grep -q watching "$demo/watcher.log"
XDG_CONFIG_HOME=$demo/config $native/app/kopino &
kopino=\$!
poll_until 10 0.1 "Kopino" test -S "\$XDG_RUNTIME_DIR/kopino-trigger"
chmod 666 "\$XDG_RUNTIME_DIR/kopino-trigger"  # the binding runs as sway's user
echo "run: the native Kopino runs on headless sway (WAYLAND_DISPLAY=\$WAYLAND_DISPLAY)" >&2
scripts/demo-wayland.sh $native/tests/e2e_x11/kopino_test_editor \
  $native/tests/wayland_tools/wl_keys "$demo"
status=\$?
kill \$kopino \$watcher
wait
exit \$status
SESSION
  KOPINO_SWAY_CONFIG="$demo/sway.config" \
    scripts/wayland-env.sh run dbus-run-session -- bash "$demo/session.sh" 2>&1 |
    grep -v '^dbus' >&2
  status=${PIPESTATUS[0]}
  rm -rf "$bindings"
  exit "$status"
fi

if [ "${1:-}" = --native ]; then
  scripts/deps.sh native x11 >&2
  { cmake --preset native >/dev/null &&
      cmake --build --preset native --target kopino_launcher kopino_test_editor -j2 >/dev/null; } >&2
  kopino=$PWD/build/native/app/kopino
  [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || exec "$kopino"
  # shellcheck source=scripts/x-display.sh
  source scripts/x-display.sh
  session=$(mktemp -d "${TMPDIR:-/tmp}/kopino-run.XXXXXX")
  pids=()
  stop() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
    wait 2>/dev/null
    kopino_x_stop
    rm -rf "$session"
  }
  trap stop EXIT
  trap 'exit 130' INT TERM
  kopino_x_start "$session" wm || exit 1
  trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
    --expand false >/dev/null 2>&1 </dev/null &
  pids+=($!)
  demo=$PWD/build/native/demo
  mkdir -p "$demo/config"
  XDG_CONFIG_HOME=$demo/config "$kopino" &
  kopino_pid=$!
  pids+=("$kopino_pid")
  echo "run: the native Kopino is on DISPLAY=$DISPLAY; its tray icon is at the bottom right" >&2
  poll_until 10 0.2 "Kopino's tray icon" xdotool search --name '^Kopino$' || true
  scripts/demo-x11.sh "$PWD/build/native/tests/e2e_x11/kopino_test_editor" "$demo" ||
    echo "run: the demo did not finish" >&2
  echo "run: Kopino keeps running; Ctrl+C ends it" >&2
  wait "$kopino_pid" 2>/dev/null || true
  exit 0
fi

scripts/deps.sh native windows >&2
{ cmake --preset windows >/dev/null && cmake --build --preset windows --target kopino -j2 >/dev/null; } >&2
exe=$PWD/build/windows/app/kopino.exe

# Kopino writes its settings (KOPINO.INI) beside the executable: build/windows/app/.
run_kopino() {
  wine "$exe" &
  kopino_pid=$!
  [ -z "${1:-}" ] || "$@"
  trap 'kill "$kopino_pid" 2>/dev/null; wait "$kopino_pid" 2>/dev/null' INT TERM
  wait "$kopino_pid" 2>/dev/null || true
  trap - INT TERM
}

play_demo() {
  # A moment for Kopino to come up; the demo then plays beside it.
  sleep 4
  scripts/demo.sh "$PWD/build/windows/demo" || echo "run: the demo did not finish" >&2
  echo "run: Kopino keeps running; Ctrl+C ends it" >&2
}

if [ -n "${DISPLAY:-}" ]; then
  export WINEDEBUG=${WINEDEBUG:--all}
  run_kopino
else
  # shellcheck source=scripts/wine-env.sh
  source scripts/wine-env.sh
  kopino_wine_start "${KOPINO_WINEPREFIX:-}" || exit 1
  echo "run: Kopino is on DISPLAY=$DISPLAY; its tray icon is at the right end of the taskbar" >&2
  run_kopino play_demo
  kopino_wine_stop
fi
