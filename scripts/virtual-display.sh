# Sourced helpers: a private X display with a window manager, a tray host and a
# D-Bus session with the accessibility bus. Every process started here is ended by pid.
virtual_display_pids=()

start_virtual_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  virtual_display_pids+=($!)
  local deadline=$((SECONDS + 20))
  while [[ ! -s $fd_file ]]; do
    (( SECONDS < deadline )) || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  eval "$(dbus-launch --sh-syntax)"
  virtual_display_pids+=("$DBUS_SESSION_BUS_PID")
  openbox >/dev/null 2>&1 &
  virtual_display_pids+=($!)
  trayer --edge top --align right --widthtype request --height 24 --transparent false >/dev/null 2>&1 &
  virtual_display_pids+=($!)
  sleep 1
}

stop_virtual_display() {
  local pid
  for pid in "${virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  virtual_display_pids=()
}
