#!/usr/bin/env bash
# Whole-program benchmarks of kopino.exe under Wine (not part of the tests): what the user waits
# for and what the program holds, measured from outside on a Wine session of its own, side by
# side with an empty Win32 program (empty_win.exe: one hidden window and a message loop).
#
#   bench/e2e/whole_program.sh [BUILD_DIR]      (default build/bench-windows)
#
# It configures BUILD_DIR with the windows preset (benchmarks on, tests off), builds kopino.exe,
# bench_probe.exe and empty_win.exe, starts scripts/wine-env.sh's session (prefix
# BUILD_DIR/wineprefix, ~15 s the first time), and prints one table (1 MB = 2^20 bytes):
#   - capture: an outside copy (xclip) of 1 KB, 1 MB and 64 MB until the text is line 0 of the
#     popup's list (read with LB_GETTEXT while the popup stays hidden), against the same copies
#     read from the clipboard by a plain Wine program with no kopino.exe running;
#   - popup: Ctrl+D until the popup is visible with its 100 lines, and until it is in front,
#     with 100 entries of 10 bytes against 100 entries of 1 MB;
#   - paste: from the release of Ctrl in the popup until a target of ours (paste_target.exe, which
#     reads the clipboard on Ctrl+V) has the text, for entries of 10 B, 1 KB and 1 MB, against
#     paste_yardstick.exe, which does only the same steps (write the clipboard, give the
#     activation back, one SendInput) on the same keys;
#   - idle (part "startup"): program start until kopino's "KopinoTrayWindow" / the empty
#     program's window exists (warm: the session's wineserver runs), and the memory of each once
#     it has settled: private (the pages no other process maps: anonymous memory, private clean
#     and dirty pages of /proc/PID/smaps_rollup) and the resident set (VmRSS); also VmRSS and
#     private after 100 entries of 1 MB. (GetProcessMemoryInfo tells no more under Wine 8: its
#     working set is VmRSS, and its private bytes read 0.)
#   - hold: how long a read keeps the clipboard open for 1 KB, 1 MB and 64 MB, against one copy
#     of the bytes (clipboard_hold_bench.exe, medians of its own repetitions).
# The popup makes its list at its first opening: each part that reads the list opens the popup
# once first (with one entry to show) and closes it with Escape.
# Times are medians with [min-max] over the repetitions; the raw samples go to
# BUILD_DIR/whole_program.tsv. About 4 minutes once built. Ctrl+C ends everything it started.
# KOPINO_BENCH_REPS (default 5) sets the repetitions, KOPINO_BENCH_LARGE_REPS (default 3) those
# of the 64 MB copy, KOPINO_BENCH_PASTE_REPS (default 10) those of each paste: a paste's time
# varies more from one to the next than the other figures do.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
repo=$PWD
build=${1:-build/bench-windows}
reps=${KOPINO_BENCH_REPS:-5}
large_reps=${KOPINO_BENCH_LARGE_REPS:-3}
paste_reps=${KOPINO_BENCH_PASTE_REPS:-10}
paste_warmup=3
entries=100

for tool in xclip xdotool wine Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "whole_program: $tool is missing" >&2; exit 1; }
done

if ! cmake --preset windows -B "$build" -DKOPINO_BENCHMARKS=ON -DKOPINO_TESTS=OFF >/dev/null ||
   ! cmake --build "$build" -j2 --target kopino bench_probe empty_win paste_target paste_yardstick \
       clipboard_hold_bench >/dev/null; then
  echo "whole_program: the Windows build failed (does the top-level CMakeLists.txt add" \
       "bench/e2e when WIN32 AND KOPINO_BENCHMARKS?)" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
kopino_exe=$build/app/kopino.exe
empty_exe=$build/bench/e2e/empty_win.exe
probe_exe=$build/bench/e2e/bench_probe.exe
target_exe=$build/bench/e2e/paste_target.exe
yardstick_exe=$build/bench/e2e/paste_yardstick.exe
hold_exe=$build/bench/win32/clipboard_hold_bench.exe
samples=$build/whole_program.tsv

# --- Session and clean-up ----------------------------------------------------------------------

# shellcheck source-path=SCRIPTDIR/../.. source=scripts/wine-env.sh
source "$repo/scripts/wine-env.sh"
kopino_wine_start "$build/wineprefix" || exit 1

work=$(mktemp -d "${TMPDIR:-/tmp}/kopino-bench.XXXXXX")
programs=()  # pids of the kopino.exe and empty_win.exe instances still running
copies=()    # pids of the xclip processes serving a copy
probe_pid=  # bash forgets PROBE and PROBE_PID once the probe has ended
probe_in=

cleanup() {
  trap - EXIT INT TERM
  # A Ctrl+C may have ended the probe, Xvfb and openbox already: go on past every failure.
  set +u
  # Nothing stays held on the display.
  xdotool keyup ctrl keyup d keyup Escape 2>/dev/null
  if [ -n "$probe_pid" ]; then
    { printf 'quit\n' >&"$probe_in"; } 2>/dev/null
    poll_until 2 0.1 "the probe to end" kopino_wine_gone "$probe_pid" || kill "$probe_pid" 2>/dev/null
    wait "$probe_pid" 2>/dev/null
  fi
  local pid
  for pid in "${programs[@]}" "${copies[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
  kopino_wine_stop
}
trap cleanup EXIT
trap 'echo "whole_program: interrupted" >&2; exit 130' INT TERM
trap 'echo "whole_program: the probe ended" >&2; exit 1' PIPE

# KOPINO_BENCH_PARTS (default all of them) picks parts: "startup popup capture paste hold".
wanted() { [[ " ${KOPINO_BENCH_PARTS:-startup popup capture paste hold} " == *" $1 "* ]]; }

# --- Helpers -----------------------------------------------------------------------------------

now_ns() { echo "${EPOCHREALTIME/./}000"; }

# The probe answers each command on a line of its own (Wine's console ends it with CR LF).
coproc PROBE { exec wine "$probe_exe" serve 2>"$work/probe.log" 7>&- 8>&-; }
# shellcheck disable=SC2153  # PROBE_PID is set by coproc
probe_pid=$PROBE_PID
probe_in=${PROBE[1]}
probe_out=${PROBE[0]}
probe_say() { printf '%s\n' "$*" >&"$probe_in"; }
probe_answer() {  # probe_answer VAR: the next line, or "timeout" when none comes
  local line
  IFS= read -r -t 120 line <&"$probe_out" || line=timeout
  printf -v "$1" '%s' "${line%$'\r'}"
}
# Starts a waiting command and returns once the probe polls.
probe_wait() {
  local go
  probe_say "$@"
  probe_answer go
  if [ "$go" != go ]; then
    echo "whole_program: the probe did not start \"$*\" ($go)" >&2
    tail -n 20 "$work/probe.log" >&2
    exit 1
  fi
}

ms_since() { awk -v a="$1" -v b="$2" 'BEGIN { if (b !~ /^[0-9]+$/) print "-"; else printf "%.1f", (b - a) / 1e6 }'; }

# record NAME VALUE: one raw sample ("-" for none).
record() { printf '%s\t%s\n' "$1" "$2" >>"$samples"; }

# stats NAME: "median [min-max]" of its samples, or "-".
stats() {
  awk -F'\t' -v name="$1" '$1 == name && $2 != "-" { v[n++] = $2 + 0 }
    END {
      if (!n) { print "-"; exit }
      for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      m = n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
      printf "%.1f [%.1f-%.1f]", m, v[0], v[n - 1]
    }' "$samples"
}
median() { stats "$1" | awk '{ print $1 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

# install EXE: a copy of EXE in a folder of its own, with KOPINO.INI beside it (100 entries kept
# instead of 10); prints the copy's path. Every start of it runs there.
install() {
  local folder
  folder=$work/$(basename "$1" .exe)
  mkdir -p "$folder"
  cp "$1" "$folder/"
  printf '[OPTION]\r\nDCOUNT=%d\r\n' "$entries" >"$folder/KOPINO.INI"
  echo "$folder/$(basename "$1")"
}

# start_program EXE: starts an installed program so that $started is its own process.
start_program() {
  (cd "$(dirname "$1")" && exec wine "./$(basename "$1")") >/dev/null 2>&1 </dev/null 7>&- 8>&- &
  started=$!
  programs+=("$started")
}

stop_program() {  # stop_program PID CLASS
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  local pid kept=()
  for pid in "${programs[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  programs=("${kept[@]}")
  local gone
  probe_wait wait-gone "$2" 10000
  probe_answer gone
  [ "$gone" != timeout ] || echo "whole_program: a window of $2 outlived its program" >&2
}

# copy FILE: puts FILE's text on the X clipboard from outside Wine. xclip stays to serve it until
# the next copy takes the clipboard over.
copy() {
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 7>&- 8>&- &
  copies+=($!)
}
forget_finished_copies() {
  local pid kept=()
  for pid in "${copies[@]}"; do kill -0 "$pid" 2>/dev/null && kept+=("$pid"); done
  copies=("${kept[@]}")
}

# text FILE MARKER SIZE: MARKER followed by lines of letters, SIZE bytes in all.
text() {
  { printf '%s\n' "$2"; yes 'The quick brown fox jumps over the lazy dog; 0123456789 ABCDEFGHIJ.' ; } |
    head -c "$3" >"$1"
}

# capture FILE MARKER [HOW]: sets $latency to the milliseconds from the copy until MARKER heads
# the popup's list, or with HOW wait-clipboard, until a plain reader sees it on the clipboard
# ("-" when it did not come). Not run in a subshell: copy() keeps its pid.
capture() {
  local t0 seen
  probe_wait "${3:-wait-entry}" "$2" 60000
  t0=$(now_ns)
  copy "$1"
  probe_answer seen
  latency=$(ms_since "$t0" "$seen")
}

# memory NAME PID: records the resident set and the private memory, in MiB.
memory() {
  local value
  value=$(awk '$1 == "VmRSS:" { printf "%.2f", $2 / 1024 }' "/proc/$2/status" 2>/dev/null)
  record "$1.rss" "${value:--}"
  value=$(awk '$1 == "Private_Clean:" || $1 == "Private_Dirty:" { kb += $2 }
    END { if (NR) printf "%.2f", kb / 1024 }' "/proc/$2/smaps_rollup" 2>/dev/null)
  record "$1.private" "${value:--}"
}

# The keys go to the X window that has the focus: Wine's virtual desktop.
focus_wine_desktop() {
  local desktop
  desktop=$(xdotool search --name 'Wine desktop' | head -n 1)
  [ -n "$desktop" ] && xdotool windowfocus --sync "$desktop"
}

# open_popup NAME [LINES]: Ctrl+D until the popup shows its LINES (default $entries) lines and
# until it is in front; then closes it without pasting: the D key-up arms it, Escape with Ctrl
# held closes it (a key-up without Ctrl would paste into the window in front).
open_popup() {
  local t0 answer visible front hidden
  focus_wine_desktop
  probe_wait wait-popup "${2:-$entries}" 10000
  xdotool keydown ctrl
  sleep 0.2
  t0=$(now_ns)
  xdotool keydown d
  probe_answer answer
  read -r visible front <<<"$answer"
  record "$1.visible" "$(ms_since "$t0" "$visible")"
  record "$1.front" "$(ms_since "$t0" "${front:-timeout}")"
  sleep 0.2
  xdotool keyup d
  sleep 0.2
  probe_wait wait-hidden 5000
  xdotool key Escape
  probe_answer hidden
  xdotool keyup ctrl
  [[ $hidden =~ ^[0-9]+$ ]] || echo "whole_program: the popup did not close on Escape" >&2
  sleep 0.3
}

# make_popup_list: the popup of the kopino.exe just started makes its list at its first opening,
# which the copies are then seen in: one copy, waited for on the clipboard, and one opening.
make_popup_list() {
  text "$work/first.txt" first-entry 16
  capture "$work/first.txt" first-entry wait-clipboard
  forget_finished_copies
  open_popup first-opening 1
}

# fill NAME SIZE: $entries copies of SIZE bytes each, each one waited for in the list.
fill() {
  local i marker file=$work/fill.txt
  for ((i = 1; i <= entries; i++)); do
    printf -v marker '%s%03d' "$1" "$i"
    text "$file" "$marker" "$2"
    capture "$file" "$marker"
    [ "$latency" = - ] && echo "whole_program: entry $marker not seen" >&2
    forget_finished_copies
  done
}

: >"$samples"
kb=1024
mb=$((1024 * 1024))
kopino_exe=$(install "$kopino_exe")
empty_exe=$(install "$empty_exe")

# --- Start-up: program start until its window exists -------------------------------------------
if wanted startup; then

echo "whole_program: start-up and idle memory (${reps}x each, after one unmeasured start)" >&2
for ((rep = 0; rep <= reps; rep++)); do
  for program in kopino empty; do
    if [ "$program" = kopino ]; then exe=$kopino_exe class=KopinoTrayWindow
    else exe=$empty_exe class=KopinoBenchEmptyWindow; fi
    probe_wait wait-window "$class" 20000
    up=
    t0=$(now_ns)
    start_program "$exe"
    probe_answer up
    if [ "$rep" -gt 0 ]; then
      record "$program.startup" "$(ms_since "$t0" "$up")"
      # Memory once the program has settled.
      sleep 2
      memory "$program.idle" "$started"
    fi
    stop_program "$started" "$class"
  done
done
fi

# --- Memory and popup: one kopino.exe with 100 small, then 100 large entries -------------------
if wanted popup; then

echo "whole_program: popup with $entries entries of 10 bytes (${reps}x)" >&2
start_program "$kopino_exe"
kopino=$started
probe_wait wait-window KopinoTrayWindow 20000
probe_answer up
make_popup_list
fill s 10
for ((rep = 0; rep < reps; rep++)); do open_popup popup.small; done

echo "whole_program: $entries entries of 1 MB, memory, popup (${reps}x)" >&2
fill L $mb
sleep 2
memory kopino.full "$kopino"
for ((rep = 0; rep < reps; rep++)); do open_popup popup.large; done
stop_program "$kopino" KopinoTrayWindow
fi

# --- Capture: a fresh kopino.exe, copies of three sizes in turn --------------------------------
if wanted capture; then

# copies NAME HOW: the copies of 1 KB, 1 MB and 64 MB in turn, waited for in the way HOW.
copies_in_turn() {
  local rep size bytes file=$work/capture.txt
  for ((rep = 1; rep <= reps; rep++)); do
    for size in 1KB 1MB 64MB; do
      case $size in
        1KB) bytes=$kb ;;
        1MB) bytes=$mb ;;
        64MB) bytes=$((64 * mb)); [ "$rep" -le "$large_reps" ] || continue ;;
      esac
      text "$file" "$1$rep-$size" "$bytes"
      capture "$file" "$1$rep-$size" "$2"
      record "$1.$size" "$latency"
      forget_finished_copies
      sleep 0.3
    done
  done
}

echo "whole_program: capture of 1 KB and 1 MB (${reps}x), 64 MB (${large_reps}x)" >&2
start_program "$kopino_exe"
kopino=$started
probe_wait wait-window KopinoTrayWindow 20000
probe_answer up
make_popup_list
sleep 1
copies_in_turn capture wait-entry
stop_program "$kopino" KopinoTrayWindow

# The yardstick: the same copies read by a plain Wine program (the probe) with no kopino.exe
# running; what Wine and X alone take to hand a copy over.
echo "whole_program: the same copies read by a plain program" >&2
copies_in_turn plain wait-clipboard
fi

# --- Paste: the release of Ctrl until the target has read the text ----------------------------
if wanted paste; then

# start_ready OUT WHAT EXE [ARG...]: starts one of the benchmark's own programs with its lines
# in OUT (one coproc is the probe's) and waits for its "ready"; $started is its pid.
start_ready() {
  local out=$1 what=$2
  shift 2
  : >"$out"
  wine "$@" >"$out" 2>/dev/null </dev/null 7>&- 8>&- &
  started=$!
  programs+=("$started")
  poll_until 20 0.05 "$what" grep -q ready "$out" ||
    { echo "whole_program: $what did not start" >&2; exit 1; }
}

# The target's lines: "ready", then "pasted CHARS NS" for each paste.
target_out=$work/target.out
target_lines() { wc -l <"$target_out"; }
more_target_lines() { [ "$(target_lines)" -gt "$1" ]; }

# paste_once NAME CHARS WAIT...: with the target in front, Ctrl+D until the popup (or the
# yardstick's window) is in front, the D key-up, then the release of Ctrl is timed until the
# target has read CHARS characters from the clipboard; the newest entry is the one chosen.
paste_once() {
  local before t0 line front
  focus_wine_desktop
  probe_wait front KopinoPasteTarget 5000
  probe_answer front
  xdotool keydown ctrl
  probe_wait "${@:3}" 5000
  xdotool keydown d
  probe_answer front
  xdotool keyup d
  sleep 0.2
  before=$(target_lines)
  t0=$(now_ns)
  xdotool keyup ctrl
  if ! poll_until 30 0.005 "the paste" more_target_lines "$before"; then
    record "$1" -
    return
  fi
  line=$(sed -n "$((before + 1))p" "$target_out" | tr -d '\r')
  read -r word chars at <<<"$line"
  if [ "$word" != pasted ] || [ "$chars" != "$2" ]; then
    echo "whole_program: $1: the target saw \"$line\", not $2 characters" >&2
    record "$1" -
  else
    record "$1" "$(ms_since "$t0" "$at")"
  fi
  sleep 0.3
}

# paste_text FILE MARKER SIZE: MARKER and letters, SIZE bytes on one line (a line break would
# come back from X as CR LF, one character more).
paste_text() {
  { printf '%s ' "$2"; yes 'The quick brown fox jumps over the lazy dog; 0123456789 ABCDEFGHIJ.' |
    tr -d '\n'; } | head -c "$3" >"$1"
}

# paste_series PROGRAM CHARS WAIT...: $paste_warmup unmeasured pastes of the entry of size $size,
# then $paste_reps measured ones.
paste_series() {
  local rep
  for ((rep = -paste_warmup; rep < paste_reps; rep++)); do
    paste_once "$( ((rep < 0)) && echo warmup || echo paste).$1.$size" "$2" "${@:3}"
  done
}

paste_sizes=(10B:10 1KB:$kb 1MB:$mb)
echo "whole_program: paste of 10 B, 1 KB and 1 MB (${paste_reps}x each)" >&2
start_ready "$target_out" "the paste target" "$target_exe"
target=$started
# Size by size, kopino.exe's pastes and then the yardstick's, so that what the machine does
# meanwhile falls on both sides alike.
for entry in "${paste_sizes[@]}"; do
  size=${entry%%:*} bytes=${entry#*:}
  paste_text "$work/paste.txt" "paste-$size" "$bytes"
  start_program "$kopino_exe"
  kopino=$started
  probe_wait wait-window KopinoTrayWindow 20000
  probe_answer up
  make_popup_list
  capture "$work/paste.txt" "paste-$size"
  paste_series kopino "$bytes" wait-popup 1
  stop_program "$kopino" KopinoTrayWindow

  start_ready "$work/yardstick.out" "the paste yardstick" "$yardstick_exe" \
    "$(winepath -w "$work/paste.txt")"
  yardstick=$started
  paste_series yardstick "$bytes" wait-front KopinoPasteYardstick
  stop_program "$yardstick" KopinoPasteYardstick
done
stop_program "$target" KopinoPasteTarget
fi

# --- Clipboard hold: a read's hold against one copy of the bytes -------------------------------
if wanted hold; then

# Its lines, after a heading: "SIZE UNIT BARE us HOLD us RATIO NO-COPY us RATIO ...".
echo "whole_program: clipboard hold of 1 KB, 1 MB and 64 MB" >&2
wine "$hold_exe" 2>/dev/null </dev/null 7>&- 8>&- | tr -d '\r' >"$work/hold.out"
while read -r size unit bare _ hold _ _ system _; do
  case $size$unit in 1KB | 1MB | 64MB) ;; *) continue ;; esac
  record "hold.bare.$size$unit" "$bare"
  record "hold.read.$size$unit" "$hold"
  record "hold.system.$size$unit" "$system"
done <"$work/hold.out"
fi

# --- The table ---------------------------------------------------------------------------------

row() { printf '%-40s %-24s %-24s %s\n' "$@"; }
m() { median "$1"; }
# against NAME YARDSTICK: the ratio of the medians.
against() { ratio "$(m "$1")" "$(m "$2")"; }
difference() {
  awk -v a="$(m "$1")" -v b="$(m "$2")" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.1f", a - b }'
}
echo
echo "Whole-program benchmarks: kopino.exe under $(wine --version 2>/dev/null), $(nproc) cores"
echo "times in ms, memory in MiB; median [min-max] of $reps runs ($large_reps for 64 MB, $paste_reps for a paste)"
echo
row "start-up until its window exists" "kopino.exe" "empty_win.exe" "ratio"
row "" "$(stats kopino.startup)" "$(stats empty.startup)" "$(against kopino.startup empty.startup)"
echo
row "idle memory (MiB)" "kopino.exe" "empty_win.exe" "ratio"
row "private" "$(stats kopino.idle.private)" "$(stats empty.idle.private)" \
  "$(against kopino.idle.private empty.idle.private)"
row "VmRSS" "$(stats kopino.idle.rss)" "$(stats empty.idle.rss)" \
  "$(against kopino.idle.rss empty.idle.rss)"
echo
row "memory with 100 x 1 MB (one sample)" "kopino.exe" "idle kopino.exe" "growth / 100 MiB"
for kind in rss private; do
  growth=$(difference kopino.full.$kind kopino.idle.$kind)
  row "$kind" "$(m kopino.full.$kind)" "$(m kopino.idle.$kind)" "$(ratio "$growth" 100) x text"
done
echo
# by_size NAME YARDSTICK: a row for each of 1 KB, 1 MB and 64 MB, with the ratio.
by_size() {
  local size label
  for size in 1KB 1MB 64MB; do
    label=${size/KB/ KB}
    row "${label/MB/ MB}" "$(stats "$1.$size")" "$(stats "$2.$size")" \
      "$(against "$1.$size" "$2.$size")"
  done
}
row "copy until seen" "kopino.exe list" "plain reader" "ratio"
by_size capture plain
row "kopino.exe against its 1 KB" "1 MB: $(against capture.1MB capture.1KB) x" \
  "64 MB: $(against capture.64MB capture.1KB) x" ""
echo
row "release of Ctrl until pasted" "kopino.exe" "yardstick" "ratio"
for size in "10 B" "1 KB" "1 MB"; do
  name=${size/ /}
  row "$size" "$(stats paste.kopino.$name)" "$(stats paste.yardstick.$name)" \
    "$(against paste.kopino.$name paste.yardstick.$name)"
done
row "1 MB against 10 B" "kopino.exe: $(against paste.kopino.1MB paste.kopino.10B) x" \
  "yardstick: $(against paste.yardstick.1MB paste.yardstick.10B) x" ""
echo
row "clipboard held by a read (us)" "read" "one copy of the bytes" "ratio"
by_size hold.read hold.bare
row "of which the system's part" "open, get, lock, close" "one copy of the bytes" "ratio"
by_size hold.system hold.bare
echo
row "Ctrl+D until the popup is up" "100 x 10 B" "100 x 1 MB" "ratio"
row "visible with 100 lines" "$(stats popup.small.visible)" "$(stats popup.large.visible)" \
  "$(against popup.large.visible popup.small.visible)"
row "and in front" "$(stats popup.small.front)" "$(stats popup.large.front)" \
  "$(against popup.large.front popup.small.front)"
echo
echo "raw samples: $samples"
