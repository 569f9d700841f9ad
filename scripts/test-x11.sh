#!/usr/bin/env bash
# Runs the X11 desktop's tests (ctest label x11 of the native build) on an X session of their
# own (scripts/x11-env.sh). The native build must be there.
#   scripts/test-x11.sh [LOGFILE]
# ctest's output goes to the terminal and to LOGFILE; the exit status is non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

log=${1:-/dev/null}
if ! ctest --test-dir build/native -N -L x11 | grep -q 'Total Tests: [1-9]'; then
  echo "test-x11: no X11 tests in build/native (GTK 3 / X11 development files missing?)" |
    tee "$log" >&2
  exit 1
fi
scripts/x11-env.sh run ctest --test-dir build/native -L x11 --output-on-failure 2>&1 | tee "$log"
exit "${PIPESTATUS[0]}"
