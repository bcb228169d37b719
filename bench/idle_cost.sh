#!/usr/bin/env bash
# Idle cost of Lumora, measured on a private virtual display beside procps' top
# refreshing at Lumora's own two-second pace, one after another in one run:
#   CPU = utime + stime from /proc/<pid>/stat over a window, after a settle;
#   RSS = VmRSS from /proc/<pid>/status at the end of the window.
# Usage: bench/idle_cost.sh LUMORA_BINARY   (SETTLE_S and WINDOW_S override 10 and 60)
set -euo pipefail
cd "$(dirname "$0")/.."
lumora=$(realpath "$1")
settle=${SETTLE_S:-10}
window=${WINDOW_S:-60}
ticks_per_s=$(getconf CLK_TCK)

if [[ -z ${LUMORA_VIRTUAL_DESKTOP:-} ]]; then
  # This script again, on a virtual desktop that ends when it does.
  exec /usr/bin/python3 scripts/virtual_desktop.py "$PWD/bench/idle_cost.sh" "$lumora"
fi
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  tmux -L lumora-bench kill-server 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# measure PID → "cpu_percent rss_mib"
measure() {
  local pid=$1 before after
  sleep "$settle"
  before=$(cpu_ticks "$pid")
  sleep "$window"
  after=$(cpu_ticks "$pid")
  awk -v t="$((after - before))" -v hz="$ticks_per_s" -v w="$window" -v rss="$(rss_kib "$pid")" \
    'BEGIN { printf "%.3f %.1f\n", t / hz / w * 100, rss / 1024 }'
}

wait_for_window() {  # TITLE
  local deadline=$((SECONDS + 20))
  until wmctrl -l | awk '{ $1=$2=$3=""; sub(/^ +/, ""); print }' | grep -qx "$1"; do
    (( SECONDS < deadline )) || { echo "window '$1' did not appear" >&2; return 1; }
    sleep 0.2
  done
}

declare -A cpu rss

echo "== Lumora, dashboard open"
"$lumora" & lumora_pid=$!; started+=("$lumora_pid")
wait_for_window Lumora
read -r cpu[dash] rss[dash] < <(measure "$lumora_pid")

echo "== Lumora, window closed (tray only)"
wmctrl -c Lumora -F
read -r cpu[tray] rss[tray] < <(measure "$lumora_pid")
kill "$lumora_pid"; wait "$lumora_pid" 2>/dev/null || true

echo "== top -d 2 in tmux"
tmux -L lumora-bench new-session -d -x 200 -y 50 top -d 2
top_pid=$(tmux -L lumora-bench list-panes -F '#{pane_pid}')
read -r cpu[top] rss[top] < <(measure "$top_pid")
tmux -L lumora-bench kill-server

echo "== launch to first frame of the main window (warm: first launch discarded)"
frames=()
for i in 1 2 3 4 5 6; do
  rm -rf "$XDG_CONFIG_HOME/Lumora"
  ms=$(/usr/bin/python3 bench/first_frame.py Lumora "$lumora")
  (( i > 1 )) && frames+=("$ms")
done
first_frame=$(printf '%s\n' "${frames[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo
echo "Idle cost over ${window} s after a ${settle} s settle (CPU in % of one core)"
printf '%-28s %10s %10s %12s %12s\n' "program" "CPU %" "RSS MiB" "CPU vs top" "RSS vs top"
row() { printf '%-28s %10s %10s %12s %12s\n' "$1" "${cpu[$2]}" "${rss[$2]}" \
  "$(ratio "${cpu[$2]}" "${cpu[top]}")" "$(ratio "${rss[$2]}" "${rss[top]}")"; }
row "Lumora, dashboard open" dash
row "Lumora, tray only" tray
row "top -d 2 (tmux)" top
echo
echo "Goal: tray only <= 0.1 % of one core"
echo "Launch to first frame (median of 5 warm launches): ${first_frame} ms (goal <= 400 ms)"
