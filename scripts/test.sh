#!/usr/bin/env bash
# Runs every test of Kopino: installs what is missing, builds, and runs
#   1. the native unit tests (ctest),
#   2. the X11 desktop's tests on a virtual display of their own,
#   3. the Wayland desktop's tests on a headless sway of their own,
#   4. each libFuzzer target for a bounded time,
#   5. the Windows build's tests under Wine on a virtual display of their own.
# Ends with one summary line "tests: N passed, N failed (reruns of a program that never
# started: N)" and a non-zero status on any failure. Only a Wine test whose program never
# started runs again; no other test is ever retried.
set -uo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-30}
passed=0
failed=0
failures=()
# Wine tests run again because their program never started (the machine's, not the test's).
reruns=0

# Adds the counts of a ctest log ("... tests passed, N tests failed out of M").
count_ctest() {
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  [ -n "$line" ] || return 1
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

stage_failed() { failures+=("$1"); }

# Each stage's time, printed when the next one starts and at the end.
stage_name=""
stage_start=$SECONDS
stage() {
  if [ -n "$stage_name" ]; then echo "== $stage_name: $((SECONDS - stage_start)) s"; fi
  stage_name=$1
  stage_start=$SECONDS
  if [ -n "$stage_name" ]; then echo "== $stage_name"; fi
}

scripts/deps.sh native windows x11 wayland || { echo "test.sh: could not install the build tools" >&2; exit 1; }

stage "native build and unit tests"
log=$(mktemp)
if cmake --preset native >/dev/null && cmake --build --preset native -j2; then
  ctest --preset native -j2 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || stage_failed "native unit tests"
  count_ctest "$log" || stage_failed "native unit tests (no summary)"
else
  stage_failed "native build"; failed=$((failed + 1))
fi

stage "X11 desktop tests"
if scripts/test-x11.sh "$log"; then :; else stage_failed "X11 desktop tests"; fi
count_ctest "$log" || { stage_failed "X11 desktop tests (no summary)"; failed=$((failed + 1)); }

stage "Wayland desktop tests"
if scripts/test-wayland.sh "$log"; then :; else stage_failed "Wayland desktop tests"; fi
count_ctest "$log" || { stage_failed "Wayland desktop tests (no summary)"; failed=$((failed + 1)); }

stage "fuzz targets (${FUZZ_SECONDS}s each)"
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j2; then
  for f in build/fuzz/fuzz/*/*_fuzz; do
    [ -x "$f" ] || continue
    corpus=$(mktemp -d)
    seeds="fuzz/$(basename "$(dirname "$f")")/corpus"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    if "$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" \
         >"$log" 2>&1; then
      echo "$(basename "$f"): clean"; passed=$((passed + 1))
    else
      tail -n 40 "$log"; echo "$(basename "$f"): FAILED"; failed=$((failed + 1))
      stage_failed "$(basename "$f")"
    fi
    rm -rf "$corpus"
  done
else
  stage_failed "fuzz build"; failed=$((failed + 1))
fi

stage "Windows build and tests under Wine"
if [ -x scripts/test-windows.sh ]; then
  if scripts/test-windows.sh "$log"; then :; else stage_failed "Windows tests"; fi
  count_ctest "$log" || { stage_failed "Windows tests (no summary)"; failed=$((failed + 1)); }
  reruns=$(sed -n 's/^reruns of tests whose program never started: \([0-9]*\)$/\1/p' "$log" | tail -n 1)
fi
rm -f "$log"
stage ""

echo
if [ ${#failures[@]} -gt 0 ]; then
  printf 'failed: %s\n' "${failures[@]}"
fi
echo "tests: $passed passed, $failed failed (reruns of a program that never started: ${reruns:-0})"
[ ${#failures[@]} -eq 0 ]
