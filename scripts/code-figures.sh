#!/usr/bin/env bash
# Prints the size figures of the code: lines of the desktop interfaces with the Win32 desktop,
# of the in-memory desktop, of the whole product (the in-memory desktop left out, as
# kopino.exe never contains it), the virtual functions the desktop interfaces declare, and the
# pairs of repeated places that `duplicates` lists. The X11 desktop and the native program are
# counted on their own. Run it before and after a clean-up.
set -euo pipefail
cd "$(dirname "$0")/.."

# Files of the working tree (tracked or new, not ignored) matching the pathspecs given.
files() { git ls-files --cached --others --exclude-standard -- "$@" | sort -u | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done; }
# Lines of those files, as one number.
lines() { files "$@" | xargs -r cat | wc -l; }

interfaces=$(lines 'desktop/*.h' 'desktop/*.cpp' ':!desktop/win32/*' ':!desktop/x11/*')
win32=$(lines 'desktop/win32/*.h' 'desktop/win32/*.cpp')
x11=$(lines 'desktop/x11/*.h' 'desktop/x11/*.cpp')
memory=$(lines 'tests/memory_desktop/*.h' 'tests/memory_desktop/*.cpp')
product=0
for area in app calc clip desktop select settings shell tools; do
  n=$(lines "$area/*.cpp" "$area/*.h" "$area/*.rc" ':!desktop/x11/*' ':!app/*_gtk.cpp')
  product=$((product + n))
done
virtuals=$(files 'desktop/*.h' ':!desktop/*/*' | xargs -r grep -c virtual |
  awk -F: '{ sum += $2 } END { print sum + 0 }')
pairs=$(duplicates --seconds 120 | head -n 1 | grep -oE '^[0-9]+ pairs' | grep -oE '[0-9]+' || echo 0)

echo "desktop interfaces + Win32 desktop: $((interfaces + win32)) lines ($interfaces + $win32)"
echo "in-memory desktop:                  $memory lines"
echo "X11 desktop:                        $x11 lines"
echo "whole Windows product:              $product lines"
echo "virtual in desktop/*.h:             $virtuals"
echo "duplicates pairs:                   $pairs"
