# Sourced by the scripts that drive the real window in an X server of their
# own (Debian packages xvfb and xdotool). Sourcing makes X_WORK, a temporary
# folder, and sees to it that the program started (APP_PID), the X server and
# the folder are gone when the script ends. Every wait is bounded.

X_WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""
# The server is waited for: one still shutting down removes the socket of
# the next one to take its display number.
end_x_session() {
  local pid
  for pid in $APP_PID $XVFB_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$X_WORK"
}
trap end_x_session EXIT

# start_xvfb [WIDTHxHEIGHT]: starts Xvfb on a free display, waits (at most
# 10 s) until it takes connections, and sets DISPLAY. Without -noreset the
# server resets whenever its last client leaves (a program, or one xdotool
# call), and a program connecting just then is refused.
start_xvfb() {
  local size=${1:-1280x800} _
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$X_WORK/display" 2>"$X_WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 200); do
    [ -s "$X_WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$X_WORK/xvfb.log" >&2; return 1; }
    sleep 0.05
  done
  [ -s "$X_WORK/display" ] || { echo "Xvfb gave no display within 10 s" >&2; return 1; }
  export DISPLAY=":$(cat "$X_WORK/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# wait_for_window: prints the id of the visible window titled "Quillory" once
# there is one (at most 30 s); fails when the program APP_PID ends first.
wait_for_window() {
  local window _
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Quillory$' 2>/dev/null | sed -n 1p) || true
    [ -z "$window" ] || { echo "$window"; return 0; }
    kill -0 "$APP_PID" 2>/dev/null || { echo "the program ended before its window showed" >&2; return 1; }
    sleep 0.1
  done
  echo "no window titled Quillory within 30 s" >&2
  return 1
}
