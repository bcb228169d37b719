#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real binary with its window open on a virtual display, with a
# temporary HOME, for SOAK_SECONDS (default 600), and samples its resident
# memory (VmRSS) every 10 seconds. Passes when the memory grows by less than
# 2 MiB from the one-minute sample to the last one, Lumora is still running
# and it printed nothing.
# Usage: [SOAK_SECONDS=n] scripts/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SOAK_SECONDS:-600}
interval=10
limit_kib=2048
# The first minute holds start-up: caches, the first scans, the history filling.
settle=$(( seconds >= 120 ? 60 : (seconds / 2 / interval) * interval ))
(( settle >= interval )) || settle=$interval

if [[ -z ${LUMORA_VIRTUAL_DESKTOP:-} ]]; then
  scripts/build.sh --target lumora
  # This script again, on a virtual desktop that ends when it does.
  exec /usr/bin/python3 scripts/virtual_desktop.py "$PWD/scripts/soak.sh"
fi

home=$(mktemp -d)
lumora_pid=
finish() {
  if [[ -n $lumora_pid ]]; then
    kill "$lumora_pid" 2>/dev/null || true
    timeout 10 tail --pid="$lumora_pid" -f /dev/null || kill -9 "$lumora_pid" 2>/dev/null || true
  fi
  rm -rf "$home"
}
trap finish EXIT
trap 'exit 130' INT TERM

mkdir -m 700 "$home/runtime"
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SESSION_MANAGER XDG_RUNTIME_DIR="$home/runtime" \
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" build/lumora >"$home/output" 2>&1 &
lumora_pid=$!

rss_kib() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$lumora_pid/status" 2>/dev/null; }

echo "Soak: Lumora (pid $lumora_pid) for ${seconds}s on $DISPLAY; VmRSS every ${interval}s"
printf '%8s %12s\n' "seconds" "VmRSS (KiB)"
start=$SECONDS
baseline= last= peak=0 died=
for (( t = interval; t <= seconds; t += interval )); do
  while (( SECONDS - start < t )); do sleep 0.5; done
  last=$(rss_kib)
  if [[ -z $last ]]; then died=$t; break; fi
  printf '%8d %12d\n' "$t" "$last"
  (( t == settle )) && baseline=$last
  (( t >= settle && last > peak )) && peak=$last
done

verdict=PASS
if [[ -n $died ]]; then
  echo "Lumora is gone at ${died}s"
  verdict=FAIL
else
  growth=$(( last - baseline ))
  echo "growth from ${settle}s to ${seconds}s: ${growth} KiB (limit < ${limit_kib} KiB); peak after ${settle}s: $(( peak - baseline )) KiB above the ${settle}s sample"
  (( growth < limit_kib )) || verdict=FAIL
fi
if [[ -s $home/output ]]; then
  echo "Lumora printed:"
  head -n 40 "$home/output"
  verdict=FAIL
fi
echo "soak: $verdict"
[[ $verdict == PASS ]]
