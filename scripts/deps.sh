#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian 12 package Lumora needs, and nothing when all are present.
# Usage: scripts/deps.sh [build|test|bench|all]   (default: all)
set -euo pipefail

build_pkgs=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-declarative-private-dev qt6-qpa-plugins
  qt6-tools-dev qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qttest
  libxcb1-dev libxcb-ewmh-dev libxcb-res0-dev
  qt6-wayland libwayland-dev wayland-protocols plasma-wayland-protocols
  libqt6svg6
  fonts-material-design-icons-iconfont fonts-dejavu-core
  dpkg-dev file
)
# Virtual display, window manager, tray host and accessibility bus for `make run`
# on a headless machine and for the end-to-end tests.
display_pkgs=(
  xvfb xauth openbox trayer dbus-x11 at-spi2-core python3-pyatspi
  xdotool x11-utils imagemagick python3-xlib python3-dbus libglib2.0-bin
)
# Headless Wayland desktops for the end-to-end tests of the native client: wlroots
# (sway) with XWayland and its screenshots, and KDE Plasma's compositor (kwin_wayland) with
# kbuildsycoca5, which indexes the entries KWin grants its protocols by; and stock
# GNOME, with no tray (GNOME Shell on mutter, with its settings daemon).
wayland_pkgs=(sway xwayland grim kwin-wayland libkf5service-bin gnome-shell)
# python3-dbus and dbus-daemon run the stand-in notification server on a private bus;
# bubblewrap runs a test window client in a pid namespace of its own, as a sandbox does;
# desktop-file-utils, appstream and lintian check the desktop entry, the metainfo and the package;
# fonts-cantarell is a desktop font whose digits differ in width, for the figures' layout.
test_pkgs=(python3-dbus python3-gi dbus-daemon libgtest-dev libgmock-dev clang libclang-rt-14-dev llvm zlib1g-dev
  bubblewrap desktop-file-utils appstream lintian reuse fonts-cantarell locales)
# The languages Lumora ships catalogues for, which the tests run it in.
test_locales=(de_DE.UTF-8 es_ES.UTF-8)
# What `make bench` uses to drive Lumora and the general system monitors it is
# measured beside (GNOME System Monitor, htop, procps' top; never needed to run
# Lumora), and perf for profiling.
bench_pkgs=(libbenchmark-dev procps tmux wmctrl gnome-system-monitor htop linux-perf)

case "${1:-all}" in
  build) wanted=("${build_pkgs[@]}" "${display_pkgs[@]}") ;;
  test)  wanted=("${build_pkgs[@]}" "${display_pkgs[@]}" "${wayland_pkgs[@]}" "${test_pkgs[@]}") ;;
  bench) wanted=("${build_pkgs[@]}" "${display_pkgs[@]}" "${wayland_pkgs[@]}" "${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
  all)   wanted=("${build_pkgs[@]}" "${display_pkgs[@]}" "${wayland_pkgs[@]}" "${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
  *) echo "usage: $0 [build|test|bench|all]" >&2; exit 2 ;;
esac

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

# Compiles the test languages' locales that the system lacks (needs the locales package).
add_locales() {
  [[ ${1:-all} == build ]] && return 0
  local have
  have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
  for name in "${test_locales[@]}"; do
    local normal
    normal=$(tr '[:upper:]' '[:lower:]' <<<"$name" | sed 's/utf-8/utf8/')
    grep -qx "$normal" <<<"$have" || "${sudo[@]}" localedef -i "${name%%.*}" -f UTF-8 "$name"
  done
}

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  add_locales "${1:-all}"
  exit 0
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
add_locales "${1:-all}"
