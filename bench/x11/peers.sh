#!/usr/bin/env bash
# Kopino against the clipboard managers Linux users run (CopyQ, Parcellite, ClipIt, Diodon):
# each alone in a session of its own (Xvfb, openbox, trayer, a D-Bus session bus), its history
# set to 100 entries, measured from outside; beside them tray_yardstick, an empty GTK 3 program
# with a status icon, for the start-up and the memory at rest. Not part of the tests; about
# 50 minutes with the Wayland part.
#
#   bench/x11/peers.sh [PROGRAM...]   (default: kopino tray_yardstick copyq parcellite clipit diodon)
#
# KOPINO_PEERS_RUNS sets the runs per program (3); the first run of each also measures CPU at
# rest over KOPINO_PEERS_IDLE_SECONDS (60) and the memory with a full history. Further runs
# measure only the start-up and the memory at rest, until each program has
# KOPINO_PEERS_STARTUP_RUNS (9) of them. KOPINO_PEERS_PARTS limits the figures to some of
# rest,capture,cpu,full (the start-up is always measured): KOPINO_PEERS_PARTS=full
# KOPINO_PEERS_RUNS=1 KOPINO_PEERS_STARTUP_RUNS=1 bench/x11/peers.sh kopino measures only
# Kopino's memory with a full history. Installs what is missing (scripts/deps.sh, as root) and
# builds the native kopino in build/bench-native.
# Raw samples: build/bench-native/peers.tsv; the table (medians, min–max, ratios to Kopino's)
# is printed and written to build/bench-native/peers.md. Without PROGRAMs, bench/wayland/peers.sh
# follows (about 3 minutes more) unless KOPINO_PEERS_WAYLAND=0.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1

programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(kopino tray_yardstick copyq parcellite clipit diodon)
runs=${KOPINO_PEERS_RUNS:-3}
startup_runs=${KOPINO_PEERS_STARTUP_RUNS:-9}
parts=${KOPINO_PEERS_PARTS:-rest,capture,cpu,full}
idle_seconds=${KOPINO_PEERS_IDLE_SECONDS:-60}
build=build/bench-native

# CPU at rest and the full history are measured in the first run only.
later_parts=$(tr ',' '\n' <<<"$parts" | grep -vx -e cpu -e full | paste -sd,)

groups=(native x11)
for program in "${programs[@]}"; do
  case "$program" in kopino | tray_yardstick) ;; *) groups+=(peers) ;; esac
done
scripts/deps.sh "${groups[@]}" || exit 1

commit=$(git rev-parse --short HEAD)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$build" -j2 --target kopino clip_owner tray_yardstick ||
  { echo "peers: the native build failed" >&2; exit 1; }
kopino=$PWD/$build/app/kopino
owner=$PWD/$build/tests/x11_tools/clip_owner
yardstick=$PWD/$build/bench/x11/tray_yardstick

samples=$build/peers.tsv
: >"$samples"
# Programs take turns in each run, so that a busy spell of the machine hits all of them.
total=$((runs > startup_runs ? runs : startup_runs))
for run in $(seq 1 "$total"); do
  for program in "${programs[@]}"; do
    if [ "$run" = 1 ]; then
      run_parts=$parts
    elif [ "$run" -le "$runs" ]; then
      run_parts=$later_parts
    else
      run_parts=$(tr ',' '\n' <<<"$parts" | grep -x rest)
    fi
    echo "peers: $program, run $run of $total (start-up${run_parts:+,$run_parts})"
    # Every process of the session carries the mark, D-Bus activated daemons included.
    KOPINO_PEERS_SESSION="$program-$run-$$" scripts/x11-env.sh run dbus-run-session -- python3 bench/x11/peer_session.py \
      --program "$program" --run "$run" --out "$samples" --owner "$owner" --kopino "$kopino" \
      --yardstick "$yardstick" --parts "$run_parts" --idle-seconds "$idle_seconds" || echo "peers: $program run $run ended early (see above)"
  done
done

versions=()
for package in copyq parcellite clipit diodon; do
  [[ " ${programs[*]} " == *" $package "* ]] || continue
  versions+=("$package=$(dpkg-query -W -f '${Version}' "$package")")
done
python3 bench/x11/peer_table.py "$samples" \
  --machine "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(. /etc/os-release && echo "$PRETTY_NAME")" \
  --versions "kopino=$commit" "${versions[@]}" | tee "$build/peers.md"

# The same figures on Wayland, when every program is measured.
if [ $# -eq 0 ] && [ "${KOPINO_PEERS_WAYLAND:-1}" = 1 ]; then
  bench/wayland/peers.sh
fi
