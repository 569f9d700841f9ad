#!/usr/bin/env bash
# cmake --install puts the native kopino, its menu entry and its icon where desktop environments
# look for them: bin/, share/applications/ and the hicolor theme, and its autostart entry in
# etc/xdg/autostart/, under a temporary prefix; the program the command starts goes to
# libexec/kopino/.
#   install_test.sh BUILD_DIR
set -uo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/kopino-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[ -x "$prefix/bin/kopino" ] || fail "no executable bin/kopino"
[ -x "$prefix/libexec/kopino/kopino-gtk" ] || fail "no executable libexec/kopino/kopino-gtk"
# The installed command finds the installed program: without a display, the program says so.
no_display=$(env -u DISPLAY -u WAYLAND_DISPLAY -u KOPINO_DESKTOP "$prefix/bin/kopino" 2>&1)
[ "$no_display" = "kopino: no X display: Kopino runs in X11 sessions" ] ||
  fail "bin/kopino did not start the program: $no_display"
entry=$prefix/share/applications/kopino.desktop
[ -f "$entry" ] || fail "no share/applications/kopino.desktop"
icon=$prefix/share/icons/hicolor/scalable/apps/kopino.svg
[ -f "$icon" ] || fail "no icon in share/icons/hicolor/scalable/apps"
# The entry starts the installed program by name and names the installed icon.
grep -qx 'Exec=kopino' "$entry" || fail "the entry does not start kopino: $(cat "$entry")"
grep -qx 'Icon=kopino' "$entry" || fail "the entry does not name the icon kopino"
grep -qx 'Type=Application' "$entry" || fail "the entry is no application"
grep -q '<svg' "$icon" || fail "the icon is no SVG picture"
autostart=$prefix/etc/xdg/autostart/kopino.desktop
cmp -s "$autostart" "$entry" || fail "no etc/xdg/autostart/kopino.desktop the same as the menu entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
fi
echo "ok: bin/kopino, libexec/kopino/kopino-gtk, share/applications/kopino.desktop," \
  "share/icons/hicolor/scalable/apps/kopino.svg, etc/xdg/autostart/kopino.desktop"
