#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What watching costs: Lumora beside the general system monitors a user would
# otherwise open, one after another on one private virtual display:
#   Lumora with its dashboard open and with only its tray icon;
#   GNOME System Monitor on its Resources tab (`gnome-system-monitor -r`);
#   htop and procps' `top -d 2`, each in tmux.
# Lumora's dashboard and GNOME System Monitor run twice: with accessibility off,
# then on (the AT-SPI bus running, screen reader enabled, and a stand-in screen
# reader listening to their events).
# For each, after a settle and over a window:
#   CPU        = utime + stime from /proc/<pid>/stat, in % of one core;
#   RSS, PSS   = VmRSS from /proc/<pid>/status and Pss from /proc/<pid>/smaps_rollup
#                at the end of the window (PSS shares each library page among the
#                processes that map it);
#   wake-ups/s = voluntary context switches over the window, summed over the threads
#                alive at its end (each one is a sleep that a wake-up ended);
#   moved      = how far the machine's used memory (MemTotal - MemAvailable) moved per
#                2 s over the window, in MiB on average: a monitor redraws for a moving
#                reading, so its cost depends on what the rest of the machine does.
# Then the launch to the main window's first frame, and the goals checked.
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
export XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# GTK programs keep their settings in memory: no dconf service on this session.
export GSETTINGS_BACKEND=memory
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  local server
  for server in htop top; do tmux -L "lumora-bench-$server" kill-server 2>/dev/null || true; done
  rm -rf "$home"
}
trap cleanup EXIT

cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
pss_kib() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }
# "tid count" per thread; a thread may end while it is read, and then counts nothing.
sleeps() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/^voluntary_ctxt_switches:/ { print tid, $2 }' "$task/status" 2>/dev/null || true
  done
}
# Sleeps over the window of the threads alive at its end (a thread started within
# it counts from zero); BEFORE and AFTER are outputs of sleeps.
sleeps_between() {
  awk 'NR == FNR { before[$1] = $2; next } { s += $2 - before[$1] } END { print s + 0 }' <(echo "$1") <(echo "$2")
}

used_kib() { awk '/^MemTotal:/ { t = $2 } /^MemAvailable:/ { a = $2 } END { print t - a }' /proc/meminfo; }

# Sleeps WINDOW seconds in 2-s steps; prints the mean change of used memory per step, MiB.
watch_memory() {
  local steps=$((window / 2)) i used previous moved=0
  previous=$(used_kib)
  for ((i = 0; i < steps; i++)); do
    sleep 2
    used=$(used_kib)
    moved=$((moved + (used > previous ? used - previous : previous - used)))
    previous=$used
  done
  awk -v m="$moved" -v n="$steps" 'BEGIN { printf "%.1f\n", n ? m / n / 1024 : 0 }'
}

# measure PID → "cpu_percent rss_mib pss_mib wakeups_per_s moved_mib"
measure() {
  local pid=$1 cpu0 cpu1 sw0 sw1 moved
  sleep "$settle"
  cpu0=$(cpu_ticks "$pid"); sw0=$(sleeps "$pid")
  moved=$(watch_memory)
  cpu1=$(cpu_ticks "$pid"); sw1=$(sleeps "$pid")
  awk -v t="$((cpu1 - cpu0))" -v hz="$ticks_per_s" -v w="$window" -v rss="$(rss_kib "$pid")" -v pss="$(pss_kib "$pid")" \
    -v s="$(sleeps_between "$sw0" "$sw1")" -v m="$moved" \
    'BEGIN { printf "%.3f %.1f %.1f %.2f %s\n", t / hz / w * 100, rss / 1024, pss / 1024, s / w, m }'
}

wait_for_window() {  # TITLE
  local deadline=$((SECONDS + 30))
  until wmctrl -l | awk '{ $1=$2=$3=""; sub(/^ +/, ""); print }' | grep -qx "$1"; do
    (( SECONDS < deadline )) || { echo "window '$1' did not appear" >&2; return 1; }
    sleep 0.2
  done
}

stop() {  # PID
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

declare -A cpu rss pss wake moved

# measure_lumora_dashboard KEY: Lumora with its dashboard open; with KEY_tray
# also measured after its window is closed to the tray.
measure_lumora() {  # KEY [tray]
  echo "== Lumora, dashboard open ($1)"
  "$lumora" & local pid=$!; started+=("$pid")
  wait_for_window Lumora
  read -r cpu[$1] rss[$1] pss[$1] wake[$1] moved[$1] < <(measure "$pid")
  if [[ ${2:-} == tray ]]; then
    echo "== Lumora, window closed (tray only)"
    wmctrl -c Lumora -F
    read -r cpu[tray] rss[tray] pss[tray] wake[tray] moved[tray] < <(measure "$pid")
  fi
  stop "$pid"
}

measure_system_monitor() {  # KEY
  echo "== gnome-system-monitor -r ($1)"
  gnome-system-monitor -r >/dev/null 2>&1 & local pid=$!; started+=("$pid")
  wait_for_window "System Monitor"
  read -r cpu[$1] rss[$1] pss[$1] wake[$1] moved[$1] < <(measure "$pid")
  stop "$pid"
}

measure_in_tmux() {  # KEY COMMAND...
  local key=$1 pid; shift
  echo "== $* in tmux"
  tmux -L "lumora-bench-$key" new-session -d -x 200 -y 50 "exec $*"
  pid=$(tmux -L "lumora-bench-$key" list-panes -F '#{pane_pid}')
  read -r cpu[$key] rss[$key] pss[$key] wake[$key] moved[$key] < <(measure "$pid")
  tmux -L "lumora-bench-$key" kill-server
}

# Accessibility off: Qt is not asked for it, GTK loads no bridge.
export NO_AT_BRIDGE=1
measure_lumora dash_off tray
measure_system_monitor gsm_off
measure_in_tmux htop htop
measure_in_tmux top top -d 2

echo "== launch to first frame of the main window (warm: first launch discarded)"
frames=()
for i in 1 2 3 4 5 6; do
  rm -rf "$XDG_CONFIG_HOME/Lumora"
  ms=$(/usr/bin/python3 bench/first_frame.py Lumora "$lumora")
  (( i > 1 )) && frames+=("$ms")
done
first_frame=$(printf '%s\n' "${frames[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')

# Accessibility on, as under a screen reader: the desktop's AT-SPI bus says so,
# and a stand-in screen reader listens to the programs' events.
unset NO_AT_BRIDGE
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
for property in IsEnabled ScreenReaderEnabled; do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status "string:$property" variant:boolean:true >/dev/null
done
/usr/bin/python3 bench/screen_reader.py >/dev/null 2>&1 & started+=($!)
measure_lumora dash_on
measure_system_monitor gsm_on

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo
echo "Cost of watching, over ${window} s after a ${settle} s settle (CPU in % of one core); load average: $(cut -d' ' -f1-3 /proc/loadavg)"
format='%-36s %8s %8s %8s %11s %11s %14s %14s\n'
printf "$format" "program" "CPU %" "RSS MiB" "PSS MiB" "wake-ups/s" "moved MiB" "CPU ÷ Lumora" "RSS ÷ Lumora"
row() {  # LABEL KEY LUMORA_KEY
  printf "$format" "$1" "${cpu[$2]}" "${rss[$2]}" "${pss[$2]}" "${wake[$2]}" "${moved[$2]}" \
    "$(ratio "${cpu[$2]}" "${cpu[$3]}")" "$(ratio "${rss[$2]}" "${rss[$3]}")"
}
row "Lumora, dashboard open, a11y off" dash_off dash_off
row "Lumora, dashboard open, a11y on" dash_on dash_on
row "gnome-system-monitor -r, a11y off" gsm_off dash_off
row "gnome-system-monitor -r, a11y on" gsm_on dash_on
row "Lumora, tray only" tray tray
row "htop (tmux)" htop tray
row "top -d 2 (tmux)" top tray
echo "(ratios: each program's figure over Lumora's in the same state: the dashboard for the"
echo " dashboard and GNOME System Monitor, the tray only for the terminal monitors;"
echo " moved: mean change of the machine's used memory per 2 s while each was measured)"

echo
echo "Goals"
goal() {  # TEXT VALUE LIMIT
  local verdict
  verdict=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v != "n/a" && v <= l) ? "met" : "NOT MET" }')
  printf '  %-58s %8s  (<= %s)  %s\n' "$1" "$2" "$3" "$verdict"
}
goal "dashboard CPU ÷ gnome-system-monitor, a11y off" "$(ratio "${cpu[dash_off]}" "${cpu[gsm_off]}")" 0.5
goal "dashboard CPU ÷ gnome-system-monitor, a11y on" "$(ratio "${cpu[dash_on]}" "${cpu[gsm_on]}")" 0.5
goal "dashboard RSS ÷ gnome-system-monitor, a11y off" "$(ratio "${rss[dash_off]}" "${rss[gsm_off]}")" 0.5
goal "dashboard RSS ÷ gnome-system-monitor, a11y on" "$(ratio "${rss[dash_on]}" "${rss[gsm_on]}")" 0.5
goal "dashboard wake-ups per second, a11y off" "${wake[dash_off]}" 10
goal "dashboard wake-ups per second, a11y on" "${wake[dash_on]}" 10
goal "tray only CPU ÷ top -d 2" "$(ratio "${cpu[tray]}" "${cpu[top]}")" 0.2
goal "tray only RSS, MiB" "${rss[tray]}" 30
goal "tray only wake-ups per second (one per 2-s tick)" "${wake[tray]}" 0.5
goal "launch to first frame, ms (median of 5 warm launches)" "$first_frame" 300
