#!/usr/bin/env bash
# Starts the real program in a real X server (Xvfb), as a user would: waits
# for its window, checks where its settings land, closes the window through
# the window system and expects a clean exit. Once started directly, and
# twice through the desktop launcher (with and without XDG_DATA_HOME).
# Every wait is bounded.
# Usage: smoke-test.sh QUILLORY LAUNCHER
set -euo pipefail
quillory=$(realpath "$1")
launcher=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
for tool in Xvfb xdotool python3 timeout; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/test.sh installs it"; exit 1; }
done

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb gave no display within 10 s"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_DATA_HOME

# run DIR SETTINGS COMMAND...: starts COMMAND in DIR, expects SETTINGS to appear.
run() {
  local dir=$1 settings=$2
  shift 2
  mkdir -p "$dir"
  (cd "$dir" && exec timeout 60 "$@") &
  app=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory$' | head -n 1) \
    || fail "no window titled Quillory within 30 s: $*"
  for _ in $(seq 200); do
    [ -f "$settings" ] && break
    sleep 0.05
  done
  [ -f "$settings" ] || fail "no settings file $settings within 10 s"
  python3 "$here/close-window.py" "$window"
  local status=0
  wait "$app" || status=$?
  app=""
  [ "$status" = 0 ] || fail "exit status $status after closing the window: $*"
}

run "$work/shell" "$work/shell/data/config.dat" "$quillory"

# The launcher runs the program that sits beside it, as when installed.
mkdir -p "$work/bin"
cp "$launcher" "$work/bin/quillory-desktop"
ln -s "$quillory" "$work/bin/quillory"
HOME="$work/home" run "$work/home" "$work/home/.local/share/quillory/data/config.dat" "$work/bin/quillory-desktop"
[ ! -e "$work/home/data" ] || fail "the launcher left a data folder in the home folder"
XDG_DATA_HOME="$work/xdg" HOME="$work/home2" run "$work/home2" "$work/xdg/quillory/data/config.dat" "$work/bin/quillory-desktop"
[ ! -e "$work/home2/.local" ] || fail "the launcher ignored XDG_DATA_HOME"
echo "PASS"
