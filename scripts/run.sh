#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and launches Lumora. With no display it starts
# a virtual one (Xvfb, a window manager, a tray host and a D-Bus session), says so,
# saves a screenshot to build/screenshots/ and runs until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${LUMORA_VIRTUAL_DESKTOP:-} ]]; then
  scripts/build.sh --target lumora
  if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec build/lumora
  fi
  # This script again, on a virtual desktop that ends when it does.
  exec /usr/bin/python3 scripts/virtual_desktop.py "$PWD/scripts/run.sh"
fi

trap 'if [[ -n ${lumora_pid:-} ]]; then kill "$lumora_pid" 2>/dev/null || true; fi' EXIT
trap 'exit 130' INT TERM
echo "No display found: running Lumora on virtual display $DISPLAY (Xvfb, openbox, trayer, D-Bus session)."
build/lumora &
lumora_pid=$!
deadline=$((SECONDS + 30))
until xdotool search --name '^Lumora$' >/dev/null 2>&1; do
  (( SECONDS < deadline )) || { echo "Timed out waiting for Lumora's window" >&2; exit 1; }
  sleep 0.1
done
sleep 2  # let the first frames settle before the picture
mkdir -p build/screenshots
shot=build/screenshots/lumora-$(date +%Y%m%d-%H%M%S).png
import -window root "$shot" && echo "Screenshot: $shot"
echo "Lumora is running (pid $lumora_pid). Press Ctrl+C to stop."
wait $lumora_pid
