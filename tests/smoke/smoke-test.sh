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
tools=$(realpath "$(dirname "$0")/../../tools")
for tool in Xvfb xdotool python3 timeout; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/test.sh installs it"; exit 1; }
done

fail() { echo "FAIL: $*"; exit 1; }

source "$tools/x-session.sh"
work=$X_WORK
start_xvfb || fail "Xvfb did not start"
unset XDG_DATA_HOME

# run DIR SETTINGS COMMAND...: starts COMMAND in DIR, expects SETTINGS to appear.
run() {
  local dir=$1 settings=$2
  shift 2
  mkdir -p "$dir"
  (cd "$dir" && exec timeout 60 "$@") &
  APP_PID=$!
  local window _
  window=$(wait_for_window) || fail "no window: $*"
  for _ in $(seq 200); do
    [ -f "$settings" ] && break
    sleep 0.05
  done
  [ -f "$settings" ] || fail "no settings file $settings within 10 s"
  python3 "$tools/close-window.py" "$window"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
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
