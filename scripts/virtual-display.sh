# Sourced helpers: a private X display with a window manager, a tray host and a
# D-Bus session. Every process started here is ended by pid.
virtual_display_pids=()

# wait_for DESCRIPTION SECONDS COMMAND...: runs COMMAND until it succeeds, or fails after SECONDS.
wait_for() {
  local what=$1 deadline=$((SECONDS + $2))
  shift 2
  until "$@" >/dev/null 2>&1; do
    (( SECONDS < deadline )) || { echo "Timed out waiting for $what" >&2; return 1; }
    sleep 0.1
  done
}

start_virtual_display() {
  local fd_file
  fd_file=$(mktemp)
  # -displayfd picks a free display number, so this never collides with another X server.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  virtual_display_pids+=($!)
  wait_for "Xvfb" 20 test -s "$fd_file" || return 1
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  eval "$(dbus-launch --sh-syntax)"
  virtual_display_pids+=("$DBUS_SESSION_BUS_PID")
  openbox --sm-disable >/dev/null 2>&1 &
  virtual_display_pids+=($!)
  trayer --edge top --align right --widthtype request --height 24 --transparent false >/dev/null 2>&1 &
  virtual_display_pids+=($!)
  wait_for "the tray host" 20 xdotool search --classname "^panel$" ||
    echo "The tray host did not start: Lumora runs without its tray icon." >&2
}

stop_virtual_display() {
  local pid
  for pid in "${virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  virtual_display_pids=()
}
