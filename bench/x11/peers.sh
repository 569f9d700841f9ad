#!/usr/bin/env bash
# Kopino against the clipboard managers Linux users run (CopyQ, Parcellite, ClipIt, Diodon):
# each alone in a session of its own (Xvfb, openbox, trayer, a D-Bus session bus), its history
# set to 100 entries, measured from outside. Not part of the tests; about 20 minutes.
#
#   bench/x11/peers.sh [PROGRAM...]      (default: kopino copyq parcellite clipit diodon)
#
# KOPINO_PEERS_RUNS sets the runs per program (3); the first run of each also measures CPU at
# rest over KOPINO_PEERS_IDLE_SECONDS (60) and the memory with a full history. Installs what is
# missing (scripts/deps.sh, as root) and builds the native kopino in build/bench-native.
# Raw samples: build/bench-native/peers.tsv; the table (medians, min–max, ratios to Kopino's)
# is printed and written to build/bench-native/peers.md.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1

programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(kopino copyq parcellite clipit diodon)
runs=${KOPINO_PEERS_RUNS:-3}
idle_seconds=${KOPINO_PEERS_IDLE_SECONDS:-60}
build=build/bench-native

scripts/deps.sh native x11 peers || exit 1

commit=$(git rev-parse --short HEAD)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$build" -j2 --target kopino clip_owner ||
  { echo "peers: the native build failed" >&2; exit 1; }
kopino=$PWD/$build/app/kopino
owner=$PWD/$build/tests/x11_tools/clip_owner

samples=$build/peers.tsv
: >"$samples"
# Programs take turns in each run, so that a busy spell of the machine hits all of them.
for run in $(seq 1 "$runs"); do
  for program in "${programs[@]}"; do
    full=()
    [ "$run" = 1 ] && full=(--full --idle-seconds "$idle_seconds")
    echo "peers: $program, run $run of $runs"
    # Every process of the session carries the mark, D-Bus activated daemons included.
    KOPINO_PEERS_SESSION="$program-$run-$$" scripts/x11-env.sh run dbus-run-session -- python3 bench/x11/peer_session.py \
      --program "$program" --run "$run" --out "$samples" --owner "$owner" --kopino "$kopino" \
      "${full[@]}" || echo "peers: $program run $run ended early (see above)"
  done
done

versions=()
for package in copyq parcellite clipit diodon; do
  versions+=("$package=$(dpkg-query -W -f '${Version}' "$package")")
done
python3 bench/x11/peer_table.py "$samples" \
  --machine "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(. /etc/os-release && echo "$PRETTY_NAME")" \
  --versions "kopino=$commit" "${versions[@]}" | tee "$build/peers.md"
