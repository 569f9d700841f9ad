#!/usr/bin/env bash
# Builds and runs Kopino's formula tool, kopino-calc, on Linux: every argument is a formula
# text; with no arguments it answers each line of standard input.
#   scripts/run.sh '12.5*(3+4)' 1/3
#   printf '1+2\n100/3\n' | scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh native >&2
{ cmake --preset native >/dev/null && cmake --build --preset native --target kopino-calc >/dev/null; } >&2
exec build/native/tools/kopino-calc/kopino-calc "$@"
