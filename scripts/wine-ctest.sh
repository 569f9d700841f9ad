#!/usr/bin/env bash
# Runs the Windows build's tests with ctest, on the Wine session it is started in
# (scripts/wine-env.sh run ... scripts/wine-ctest.sh BUILD_DIR [RESULTS_FILE]).
#
# A failed test is run again only when its program never started, which under Wine happens now
# and then and is the machine's failure, not the test's: a GoogleTest program's output then
# lacks the line its main() prints first, and a script that starts Wine programs says
# "NOT STARTED: <program>". Such a test runs again at most twice; every other failure stands.
# The last lines are ctest's kind of summary over the final results, and the number of reruns:
#   "100% tests passed, 0 tests failed out of 27"
#   "reruns of tests whose program never started: 0"
# RESULTS_FILE, if given, gets one line per test: "<name> passed|failed <reruns>".
set -uo pipefail

build=$1
results=${2:-}
temporary=$build/Testing/Temporary
ctest_args=(--test-dir "$build" --output-on-failure --timeout 300)

# The output of `test` in the last ctest run, from ctest's log.
test_output() {
  awk -v name="$1" '
    $0 ~ "^[0-9]+/[0-9]+ Test: " && $3 == name { inside = 1 }
    inside { print }
    inside && index($0, "\"" name "\" end time:") == 1 { exit }
  ' "$temporary/LastTest.log"
}

never_started() {
  local output
  output=$(test_output "$1")
  grep -q '^NOT STARTED: ' <<<"$output" && return 0
  # A GoogleTest program run directly under Wine prints this line first thing in main().
  grep -q '^Command: "[^"]*wine" ' <<<"$output" &&
    ! grep -q '^Running main() from \|^\[==========\] Running ' <<<"$output"
}

failed_tests() { cut -d: -f2- "$temporary/LastTestsFailed.log" 2>/dev/null; }

# ctest leaves the list of failed tests alone when none fails: start each run without it.
run_ctest() {
  rm -f "$temporary/LastTestsFailed.log"
  ctest "${ctest_args[@]}" "$@"
}

mapfile -t all < <(ctest "${ctest_args[@]}" -N | sed -n 's/^ *Test *#[0-9]*: //p')
run_ctest
mapfile -t failed < <(failed_tests)

declare -A reruns=()
total_reruns=0
for round in 1 2; do
  again=()
  for name in "${failed[@]}"; do
    never_started "$name" && again+=("$name")
  done
  [ ${#again[@]} -gt 0 ] || break
  for name in "${again[@]}"; do
    reruns[$name]=$((${reruns[$name]:-0} + 1))
    total_reruns=$((total_reruns + 1))
  done
  echo "wine-ctest: running again (round $round), their program never started: ${again[*]}"
  still=()
  for name in "${failed[@]}"; do
    [[ " ${again[*]} " == *" $name "* ]] || still+=("$name")
  done
  # One exact name per -R, anchored: ctest joins several with "or".
  pattern=$(printf '^%s$|' "${again[@]}")
  run_ctest -R "${pattern%|}"
  mapfile -t failed < <(failed_tests)
  failed+=("${still[@]}")
done

if [ -n "$results" ]; then
  : >"$results"
  for name in "${all[@]}"; do
    status=passed
    [[ " ${failed[*]} " == *" $name "* ]] && status=failed
    echo "$name $status ${reruns[$name]:-0}" >>"$results"
  done
fi

echo
[ ${#failed[@]} -eq 0 ] || printf 'wine-ctest: failed: %s\n' "${failed[@]}"
count=${#all[@]}
bad=${#failed[@]}
echo "$(((count - bad) * 100 / (count > 0 ? count : 1)))% tests passed, $bad tests failed out of $count"
echo "reruns of tests whose program never started: $total_reruns"
[ "$bad" -eq 0 ] && [ "$count" -gt 0 ]
