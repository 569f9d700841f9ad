#!/usr/bin/env bash
# cpack writes the Debian package of the native kopino: kopino_VERSION_ARCH.deb holding the
# command and the program it starts, its menu entry, its icon and its autostart entry (kept by
# dpkg as a conffile), and nothing else, and depending on the libraries the program links (found
# by dpkg-shlibdeps).
#   deb_package_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/kopino-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$out/cpack.log")"
deb=$out/kopino_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$out")"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
expected=$(printf '%s\n' ./etc/xdg/autostart/kopino.desktop ./usr/bin/kopino \
  ./usr/libexec/kopino/kopino-gtk ./usr/share/applications/kopino.desktop \
  ./usr/share/icons/hicolor/scalable/apps/kopino.svg)
[ "$files" = "$expected" ] || fail "the package holds
$files
instead of
$expected"

mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
file "$out/root/usr/bin/kopino" | grep -q 'ELF.*executable' || fail "usr/bin/kopino is no program"
# The command finds the program where the package puts it: without a display, the program says
# so.
no_display=$(env -u DISPLAY -u WAYLAND_DISPLAY -u KOPINO_DESKTOP "$out/root/usr/bin/kopino" 2>&1)
[ "$no_display" = "kopino: no X display: Kopino runs in X11 sessions" ] ||
  fail "usr/bin/kopino did not start usr/libexec/kopino/kopino-gtk: $no_display"
cmp -s "$out/root/etc/xdg/autostart/kopino.desktop" \
  "$out/root/usr/share/applications/kopino.desktop" ||
  fail "the autostart entry is not the menu entry"
dpkg-deb -e "$deb" "$out/control"
grep -qx /etc/xdg/autostart/kopino.desktop "$out/control/conffiles" ||
  fail "the autostart entry is no conffile"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kopino ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
field Description | grep -q ';' && fail "the description is a CMake list: $(field Description)"
depends=$(field Depends)
# Each library kopino links, by its Debian package; dpkg-shlibdeps adds the versions it knows.
named=$(sed 's/, /\n/g' <<<"$depends" | sed 's/ .*//')
for package in libc6 libstdc++6 libgtk-3-0 libglib2.0-0 libx11-6 libxtst6 libxfixes3; do
  grep -Fqx "$package" <<<"$named" || fail "Depends does not name $package: $depends"
done
grep -Fq 'libgtk-3-0 (>= 3.' <<<"$depends" || fail "Depends asks no GTK 3 version: $depends"
echo "ok: $(basename "$deb"): ${expected//$'\n'/ }; Depends: $depends"
