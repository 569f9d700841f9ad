#!/usr/bin/env bash
# Builds the Windows preset (mingw-w64) and runs all its tests under Wine, on an X display and
# a Wine prefix of their own (scripts/wine-env.sh), then stops everything it started.
#   scripts/test-windows.sh [LOGFILE]
# ctest's output goes to the terminal and to LOGFILE, ending with the summary and the number of
# reruns of tests whose program never started; the exit status is non-zero on any failure.
# For a build folder other than build/windows: KOPINO_WINDOWS_BUILD_DIR=/tmp/x; extra configure
# arguments: KOPINO_WINDOWS_CMAKE_ARGS="--toolchain /path/to/other.cmake".
set -uo pipefail
cd "$(dirname "$0")/.."

log=${1:-/dev/null}
build=${KOPINO_WINDOWS_BUILD_DIR:-build/windows}
started=$(date +%s)

# shellcheck disable=SC2086  # the extra arguments are meant to split
if ! cmake --preset windows -B "$build" ${KOPINO_WINDOWS_CMAKE_ARGS:-} >/dev/null ||
   ! cmake --build "$build" -j2; then
  echo "test-windows: the Windows build failed" | tee "$log" >&2
  exit 1
fi
built=$(date +%s)

# The prefix lives in the build folder: created once (slow), reused by later runs. Only a test
# whose program never started runs again (scripts/wine-ctest.sh); every other failure stands.
scripts/wine-env.sh run --prefix "$build/wineprefix" scripts/wine-ctest.sh "$build" 2>&1 |
  tee "$log"
status=${PIPESTATUS[0]}

echo "test-windows: build $((built - started)) s, tests under Wine $(($(date +%s) - built)) s"
exit "$status"
