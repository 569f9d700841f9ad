#!/usr/bin/env bash
# Installs what building and testing Kopino needs on Debian, skipping what is already there.
# Usage: scripts/deps.sh [native] [windows] [x11] [wayland] [peers]   (no argument: the first
# three)
set -euo pipefail

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(native windows x11)

want=()
for g in "${groups[@]}"; do
  case "$g" in
    native) want+=(cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev
                   libbenchmark-dev) ;;
    windows) want+=(g++-mingw-w64-x86-64 wine wine64 xvfb openbox xdotool xclip x11-utils
                    fonts-ipafont-gothic imagemagick) ;;
    # The X11 desktop and the native kopino, and the X session their tests run on.
    # imagemagick takes the demo's and tests' pictures; xrdb (x11-xserver-utils) sets Xft.dpi;
    # setxkbmap (x11-xkb-utils) switches the layouts, xterm is the terminal pasted into;
    # cpack's Debian package needs dpkg-shlibdeps (dpkg-dev) and file.
    x11) want+=(pkg-config libgtk-3-dev libx11-dev libxtst-dev libxfixes-dev libxi-dev xvfb
                openbox xdotool xclip x11-utils fonts-ipafont-gothic trayer imagemagick
                x11-xserver-utils dpkg-dev file x11-xkb-utils xterm) ;;
    # The Wayland desktop (client library, wayland-scanner, xkbcommon, layer-shell, the tray's
    # StatusNotifierItem) and the headless sway its tests run on, with wl-clipboard and grim;
    # weston is a compositor without data-control; a private D-Bus and Python's D-Bus play
    # the GlobalShortcuts portal.
    wayland) want+=(pkg-config libwayland-dev libwayland-bin libxkbcommon-dev libglib2.0-dev
                    libgtk-layer-shell-dev libayatana-appindicator3-dev sway wl-clipboard grim
                    weston fonts-ipafont-gothic dbus-daemon python3-dbus python3-gi) ;;
    # The clipboard managers bench/x11/peers.sh measures Kopino against.
    peers) want+=(copyq parcellite clipit diodon dbus-x11 python3) ;;
    *) echo "deps.sh: unknown group '$g'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "deps.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi
echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
