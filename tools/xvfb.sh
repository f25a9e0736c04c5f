# Sourced by the scripts that drive the real window: start_xvfb WORKDIR starts
# an X server of its own on a free display, waits (at most 10 s) until it
# takes connections, and sets DISPLAY and XVFB_PID. Needs the package xvfb.
start_xvfb() {
  local work=$1 size=${2:-1280x800}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  XVFB_PID=$!
  local _
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$work/xvfb.log" >&2; return 1; }
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "Xvfb gave no display within 10 s" >&2; return 1; }
  export DISPLAY=":$(cat "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
