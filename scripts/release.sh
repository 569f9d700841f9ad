#!/usr/bin/env bash
# Builds kopino.exe in Release (the windows preset, statically linked) and writes
# dist/kopino-VERSION.zip holding kopino.exe alone; then builds the native kopino in Release
# (build/release-native) and writes its Debian package dist/kopino_VERSION_ARCH.deb (cpack:
# the command and the program it starts, its menu entry, its icon and its autostart entry; the
# dependencies from dpkg-shlibdeps). Install that with `apt install ./dist/kopino_VERSION_ARCH.deb`.
#   scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=1.3.0

scripts/deps.sh native windows x11
cmake --preset windows >/dev/null
cmake --build --preset windows --target kopino -j2
exe=build/windows/app/kopino.exe

# Only system DLLs may be named: the program is one file.
if x86_64-w64-mingw32-objdump -p "$exe" | grep -i 'DLL Name' |
   grep -viE ' (kernel32|user32|gdi32|comctl32|shell32|ole32|advapi32|msvcrt)\.dll$'; then
  echo "release: kopino.exe needs the DLLs above" >&2
  exit 1
fi

mkdir -p dist
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/kopino.exe"
rm -f "dist/kopino-$version.zip"
# Python's zipfile: no zip package needed. Run in the stage so the archive holds the bare name.
(cd "$stage" && python3 -m zipfile -c "$OLDPWD/dist/kopino-$version.zip" kopino.exe)
echo "release: dist/kopino-$version.zip"

# The native program: only what the package holds is built.
cmake -S . -B build/release-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOPINO_TESTS=OFF \
  -DKOPINO_BENCHMARKS=OFF >/dev/null
cmake --build build/release-native --target kopino_launcher -j2
deb=kopino_${version}_$(dpkg --print-architecture).deb
cpack --config build/release-native/CPackConfig.cmake -G DEB -B "$stage/deb" >/dev/null
rm -f "dist/$deb"
mv "$stage/deb/$deb" "dist/$deb"
echo "release: dist/$deb"
