#!/usr/bin/env bash
# Runs the Wayland desktop's tests (ctest label wayland of the native build) on a headless sway
# session of their own (scripts/wayland-env.sh). The native build must be there.
#   scripts/test-wayland.sh [LOGFILE]
# ctest's output goes to the terminal and to LOGFILE; the exit status is non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

log=${1:-/dev/null}
if ! ctest --test-dir build/native -N -L wayland | grep -q 'Total Tests: [1-9]'; then
  echo "test-wayland: no Wayland tests in build/native (Wayland development files missing?" \
       "scripts/deps.sh wayland)" | tee "$log" >&2
  exit 1
fi
scripts/wayland-env.sh run ctest --test-dir build/native -L wayland --output-on-failure 2>&1 |
  tee "$log"
exit "${PIPESTATUS[0]}"
