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

work=$(mktemp -d)
XVFB_PID=""
app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

source "$tools/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start"
unset XDG_DATA_HOME

# run DIR SETTINGS COMMAND...: starts COMMAND in DIR, expects SETTINGS to appear.
run() {
  local dir=$1 settings=$2
  shift 2
  mkdir -p "$dir"
  (cd "$dir" && exec timeout 60 "$@") &
  app=$!
  local window="" _
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Quillory$' 2>/dev/null | head -n 1) || true
    [ -z "$window" ] || break
    kill -0 "$app" 2>/dev/null || fail "exited before its window showed: $*"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled Quillory within 30 s: $*"
  for _ in $(seq 200); do
    [ -f "$settings" ] && break
    sleep 0.05
  done
  [ -f "$settings" ] || fail "no settings file $settings within 10 s"
  python3 "$tools/close-window.py" "$window"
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
