#!/usr/bin/env bash
# Runs the Windows build's tests under Wine N times in a row, each time on a Wine session of
# its own, and prints per test how many of the N runs failed and how many times the test ran
# again because its program never started.
#   scripts/wine-flakiness.sh N
# Builds the Windows preset first (in build/windows, or KOPINO_WINDOWS_BUILD_DIR). The logs of
# the runs go to BUILD/flakiness/run-K.log. Exit status 0 when no test failed in any run.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

runs=${1:?usage: scripts/wine-flakiness.sh N}
build=${KOPINO_WINDOWS_BUILD_DIR:-build/windows}
out=$build/flakiness

cmake --preset windows -B "$build" >/dev/null && cmake --build "$build" -j2 ||
  { echo "wine-flakiness: the Windows build failed" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"

for run in $(seq 1 "$runs"); do
  started=$(date +%s)
  scripts/wine-env.sh run --prefix "$build/wineprefix" \
    scripts/wine-ctest.sh "$build" "$out/results-$run" >"$out/run-$run.log" 2>&1
  if [ -f "$out/results-$run" ]; then
    echo "run $run of $runs: $(grep -c ' failed ' "$out/results-$run") failed, $(($(date +%s) - started)) s"
  else
    echo "run $run of $runs: no results (see $out/run-$run.log)"
  fi
done

# One row per test: failures and reruns summed over the runs.
echo
printf '%-40s %9s %7s\n' test failed reruns
cat "$out"/results-* 2>/dev/null | awk -v runs="$runs" '
  { seen[$1] = 1; if ($2 == "failed") failed[$1]++; reruns[$1] += $3 }
  END {
    for (name in seen) printf "%-40s %4d of %d %7d\n", name, failed[name], runs, reruns[name]
  }' | sort
completed=$(find "$out" -name "results-*" | wc -l)
[ "$completed" -eq "$runs" ] || echo "wine-flakiness: only $completed of $runs runs gave results"
! grep -q ' failed ' "$out"/results-* 2>/dev/null && [ "$completed" -eq "$runs" ]
