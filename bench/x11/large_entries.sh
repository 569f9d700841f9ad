#!/usr/bin/env bash
# The native kopino with large entries, timed from outside (not part of the tests): for each
# entry, the preview (Space opens the pane, Space closes it again, until the popup is narrow
# once more: the pane's drawing included), the paste (the release of Ctrl until the popup has
# gone), and the text served to a reader once Kopino owns the clipboard, side by side with the
# same read from clip_owner (a program holding the same text: one clipboard write's cost); then
# Kopino's memory at rest, at its peak and after Clear history.
#
#   scripts/x11-env.sh run bench/x11/large_entries.sh [KOPINO [CLIP_OWNER]]
#
# The programs default to build/native's. KOPINO_BENCH_REPS sets the repetitions (3),
# KOPINO_BENCH_ENTRIES the entries ("1KB 1MB 50000lines 20MB"; 50000lines: short lines).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
kopino=${1:-$root/build/native/app/kopino}
owner=${2:-$root/build/native/tests/x11_tools/clip_owner}
reps=${KOPINO_BENCH_REPS:-3}
# shellcheck source=tests/e2e_x11/lib.sh
source "$root/tests/e2e_x11/lib.sh" "$kopino" "$root/build/native/tests/e2e_x11/kopino_test_editor" \
  "$owner" "$root/build/native/screenshots"

now() { date +%s%N; }
ms() { echo "scale=1; ($2 - $1) / 1000000" | bc; }
kib() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$kopino_pid/status"; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# The text of an entry: NAME SIZE -> a file.
make_entry() {
  local name=$1 file=$work/$1.txt
  case $name in
    1KB) head -c 1024 /dev/zero | tr '\0' 'a' >"$file" ;;
    1MB) head -c $((1 << 20)) /dev/zero | tr '\0' 'b' >"$file" ;;
    20MB) head -c $((20 << 20)) /dev/zero | tr '\0' 'c' >"$file" ;;
    50000lines) for i in $(seq 50000); do echo "line $i"; done >"$file" ;;
  esac
  echo "$file"
}

width_is() { xdotool getwindowgeometry "$(popup_window)" 2>/dev/null | grep -q "Geometry: $1x"; }

# As await, polling without a pause between the looks, for the timings' sake.
await_now() {
  local seconds=$1 what=$2 deadline
  shift 2
  deadline=$(($(now) + seconds * 1000000000))
  until "$@"; do
    [ "$(now)" -lt "$deadline" ] || fail "timed out after $seconds s: $what"
  done
}

# A target that takes the Ctrl+V somewhere harmless.
launch "$work/target.log" xmessage -title target 'paste target'
target_pid=$launched_pid
start_trayer
start_kopino
await 5 "the paste target" eval 'target=$(xdotool search --name "^target$" | head -n 1); [ -n "$target" ]'
rest=$(kib VmRSS)

printf '%-11s %12s %12s %12s %12s %8s\n' entry preview_ms paste_ms serve_ms owner_ms ratio
for name in ${KOPINO_BENCH_ENTRIES:-1KB 1MB 50000lines 20MB}; do
  file=$(make_entry "$name")
  previews=() pastes=() serves=() owners=()
  for ((rep = 0; rep < reps; rep++)); do
    copies=$((copies + 1))
    launch "$work/copy.$copies.log" "$owner" --file "$file"
    copy_log=$work/copy.$copies.log
    await 10 "clip_owner ready" grep -q '^ready' "$copy_log"
    await 120 "Kopino fetching the $name copy" text_fetched "$copy_log"
    # One clipboard write's cost: a reader takes the whole text from the program holding it.
    t0=$(now); xclip -selection clipboard -o | wc -c >/dev/null; t1=$(now)
    owners+=("$(ms "$t0" "$t1")")
    xdotool windowactivate --sync "$target" 2>/dev/null
    open_popup d
    t0=$(now)
    xdotool key space
    await_now 120 "the preview opening" width_is 401
    xdotool key space
    await_now 120 "the preview closing" width_is 137
    t1=$(now)
    previews+=("$(ms "$t0" "$t1")")
    t0=$(now)
    release_ctrl
    await_now 120 "the popup hiding after the paste" popup_hidden
    t1=$(now)
    pastes+=("$(ms "$t0" "$t1")")
    t0=$(now); xclip -selection clipboard -o | wc -c >/dev/null; t1=$(now)
    serves+=("$(ms "$t0" "$t1")")
  done
  p=$(printf '%s\n' "${previews[@]}" | median)
  q=$(printf '%s\n' "${pastes[@]}" | median)
  s=$(printf '%s\n' "${serves[@]}" | median)
  o=$(printf '%s\n' "${owners[@]}" | median)
  printf '%-11s %12s %12s %12s %12s %8s\n' "$name" "$p" "$q" "$s" "$o" \
    "$(echo "scale=2; $s / $o" | bc)"
done

peak=$(kib VmHWM)
before_clear=$(kib VmRSS)
choose_menu_item c
await_box 確認
answer_box 確認 alt+y
# The freed memory is given back once Clear's handler has run: the next request Kopino answers
# comes after it.
copy "after the clear"
after=$(kib VmRSS)
echo "memory (VmRSS, KiB): at rest $rest, peak (VmHWM) $peak, before Clear $before_clear, after Clear $after"
choose_menu_item q
await_kopino_end
