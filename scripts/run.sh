#!/usr/bin/env bash
# Installs what is missing, builds and launches Lumora. With no display it starts
# a virtual one (Xvfb, a window manager and a tray host), says so, and saves a
# screenshot to build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --target lumora

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec build/lumora
fi

source scripts/virtual-display.sh
start_virtual_display
echo "No display found: running Lumora on virtual display $DISPLAY (Xvfb, openbox, trayer)."
build/lumora &
lumora_pid=$!
trap 'kill $lumora_pid 2>/dev/null; stop_virtual_display' EXIT INT TERM
sleep 4
mkdir -p build/screenshots
shot=build/screenshots/lumora-$(date +%Y%m%d-%H%M%S).png
import -window root "$shot" && echo "Screenshot: $shot"
echo "Lumora is running (pid $lumora_pid). Press Ctrl+C to stop."
wait $lumora_pid
