# shellcheck shell=bash
# Tells a Wine program that never started from one that failed. Sourced by the scripts that
# start Wine programs whose output they cannot shape (kopino.exe, notepad, small tools).
#
#   WINEDEBUG=$(wine_trace_channels [CHANNELS]) wine PROGRAM ... 2>TRACE
#   wine_ever_started TRACE    succeeds once Wine has loaded a library for the program
#
# Wine traces each library it loads before any of the program's own code runs: a program that
# left no such line never started, which is the machine's failure and not the test's.

wine_trace_channels() { echo "${1:--all},+loaddll"; }
wine_ever_started() { grep -q 'loaddll' "$1" 2>/dev/null; }
