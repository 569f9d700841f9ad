#!/usr/bin/env bash
# The Linux figures on Wayland: Kopino on headless sway (scripts/wayland-env.sh, a private D-Bus
# session bus, tests/wayland_tools/sni_watcher.py as the tray host's watcher), each program
# alone in a session of its own, measured from outside against its yardstick or the plain
# reader, run by run in turns:
#   start-up until the tray item is registered, memory at rest   against sni_yardstick
#   capture of 1 KB, 1 MB and 64 MB copies                         against wl-paste --watch cat
#   memory with a full history (1,000 x 1 KB, 100 x 1 MB)         Kopino alone
#   paste, from the release of Ctrl until the editor has the text  against paste_yardstick
# Not part of the tests; about 3 minutes. Runs after bench/x11/peers.sh or alone:
#
#   bench/wayland/peers.sh
#
# KOPINO_WAYLAND_RUNS sets the start-up and rest runs per program (9), KOPINO_WAYLAND_HEAVY_RUNS
# the runs of the capture and the paste (5); the full history is measured in the first run.
# Installs what is missing (scripts/deps.sh, as root) and builds in build/bench-native.
# Raw samples: build/bench-native/wayland.tsv; the table (medians, min–max, ratios) is printed
# and written to build/bench-native/wayland.md.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1

runs=${KOPINO_WAYLAND_RUNS:-9}
heavy_runs=${KOPINO_WAYLAND_HEAVY_RUNS:-5}
build=build/bench-native

scripts/deps.sh native x11 wayland || exit 1
commit=$(git rev-parse --short HEAD)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$build" -j2 --target kopino_launcher kopino_test_editor wl_keys wl_copy_series \
    paste_yardstick_wayland sni_yardstick ||
  { echo "wayland peers: the native build failed" >&2; exit 1; }
kopino=$PWD/$build/app/kopino

work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-wayland-bench.XXXXXX") || exit 1
chmod 777 "$work"
trap 'rm -rf "$work"' EXIT
# The popup opens as a user's binding opens it; each trigger adds a line for the script. The
# binding runs a copy of the command: the compositor's user may not reach into the build tree.
install -m 755 "$kopino" "$work/kopino"
echo "bindsym Ctrl+d exec sh -c '$work/kopino --select && echo select >>$work/triggers'" >"$work/sway.config"

samples=$build/wayland.tsv
: >"$samples"
# Programs take turns in each run, so that a busy spell of the machine hits all of them.
for run in $(seq 1 "$runs"); do
  for program in kopino sni_yardstick wl-paste paste_yardstick; do
    parts=
    case "$program" in
      kopino)
        parts=rest
        [ "$run" -le "$heavy_runs" ] && parts+=,capture,paste
        [ "$run" = 1 ] && parts+=,full ;;
      sni_yardstick) parts=rest ;;
      wl-paste) [ "$run" -le "$heavy_runs" ] && parts=capture ;;
      paste_yardstick) [ "$run" -le "$heavy_runs" ] && parts="paste" ;;
    esac
    [ -n "$parts" ] || continue
    echo "wayland peers: $program, run $run of $runs ($parts)"
    rm -f "$work/triggers"
    # Every process of the session carries the mark, D-Bus activated daemons included.
    KOPINO_PEERS_SESSION="wayland-$program-$run-$$" KOPINO_SWAY_CONFIG="$work/sway.config" \
      scripts/wayland-env.sh run dbus-run-session -- python3 bench/wayland/wayland_session.py \
      --program "$program" --run "$run" --out "$samples" --parts "$parts" --tools "$PWD/$build" \
      --kopino "$kopino" --work "$work" 2>&1 | grep -v '^wayland-env: WAYLAND_DISPLAY' ||
      echo "wayland peers: $program run $run ended early (see above)"
  done
done

python3 bench/wayland/wayland_table.py "$samples" \
  --machine "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(. /etc/os-release && echo "$PRETTY_NAME"), sway $(dpkg-query -W -f '${Version}' sway)" \
  --versions "kopino=$commit" "wl-clipboard=$(dpkg-query -W -f '${Version}' wl-clipboard)" | tee "$build/wayland.md"
