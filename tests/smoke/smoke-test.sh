#!/usr/bin/env bash
# Starts the real program in a real X server (Xvfb), as a user would: waits
# for its window, checks where its settings land and what the window shows,
# closes the window through the window system and expects a clean exit.
# Started directly, and through the desktop launcher (with and without
# XDG_DATA_HOME); with a deck to open, and with a file that is not one.
# Every wait is bounded.
# Usage: smoke-test.sh QUILLORY LAUNCHER SHOWS-DRILL
set -euo pipefail
quillory=$(realpath "$1")
launcher=$(realpath "$2")
shows_drill=$(realpath "$3")
tools=$(realpath "$(dirname "$0")/../../tools")
for tool in Xvfb xdotool python3 timeout; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/test.sh installs it"; exit 1; }
done

fail() { echo "FAIL: $*"; exit 1; }

source "$tools/x-session.sh"
work=$X_WORK
start_xvfb || fail "Xvfb did not start"
unset XDG_DATA_HOME

# run DIR SETTINGS CHECK COMMAND...: starts COMMAND in DIR, expects SETTINGS
# to appear, runs CHECK WINDOW-ID, closes the window and expects status 0.
run() {
  local dir=$1 settings=$2 check=$3
  shift 3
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
  "$check" "$window" || fail "$check: $*"
  python3 "$tools/close-window.py" "$window"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" = 0 ] || fail "exit status $status after closing the window: $*"
}

# The checks of what the window shows.
splash() { ! "$shows_drill" "$1" 0 || { echo "the study tabs show without a deck"; return 1; }; }
study_tabs() { "$shows_drill" "$1" 10 || { echo "no study tabs within 10 s"; return 1; }; }
# Open's refusal box, then the window goes on as it started.
refused() {
  local box _
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Open$' | sed -n 1p) || true
  [ -n "$box" ] || { echo "no box titled Open within 10 s"; return 1; }
  python3 "$tools/close-window.py" "$box"
  for _ in $(seq 100); do
    xdotool getwindowname "$box" >/dev/null 2>&1 || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null || { echo "the program ended with the box"; return 1; }
  splash "$1"
}
# stored_deck_folder SETTINGS: the deck folder the settings remember.
stored_deck_folder() {
  python3 -c 'import pickle, sys; print(pickle.load(open(sys.argv[1], "rb"))["flashcardsdir"])' "$1"
}

run "$work/shell" "$work/shell/data/config.dat" splash "$quillory"

# The launcher runs the program that sits beside it, as when installed.
mkdir -p "$work/bin"
cp "$launcher" "$work/bin/quillory-desktop"
ln -s "$quillory" "$work/bin/quillory"
HOME="$work/home" run "$work/home" "$work/home/.local/share/quillory/data/config.dat" splash "$work/bin/quillory-desktop"
[ ! -e "$work/home/data" ] || fail "the launcher left a data folder in the home folder"
XDG_DATA_HOME="$work/xdg" HOME="$work/home2" run "$work/home2" "$work/xdg/quillory/data/config.dat" splash \
  "$work/bin/quillory-desktop"
[ ! -e "$work/home2/.local" ] || fail "the launcher ignored XDG_DATA_HOME"

# A deck named on the command line opens at start, as Open would open it.
mkdir -p "$work/decks/Spanish verbs"
cp -r "$tools/../examples/." "$work/decks/Spanish verbs/"
deck="$work/decks/Spanish verbs/Spanish verbs.flashcards"
run "$work/shell" "$work/shell/data/config.dat" study_tabs "$quillory" "$deck"
[ "$(stored_deck_folder "$work/shell/data/config.dat")" = "$work/decks/Spanish verbs/" ] \
  || fail "the settings do not remember the deck's folder"
# The launcher passes a deck through, a relative path made absolute first;
# called by a relative path itself, it still finds the program beside it.
HOME="$work/home" run "$work/decks/Spanish verbs" "$work/home/.local/share/quillory/data/config.dat" study_tabs \
  ../../bin/quillory-desktop "Spanish verbs.flashcards"
[ "$(stored_deck_folder "$work/home/.local/share/quillory/data/config.dat")" = "$work/decks/Spanish verbs/" ] \
  || fail "the launcher did not pass the deck through"
# A file that is not a deck gets Open's refusal box and the program goes on.
echo "question;answer" >"$work/decks/notes.flashcards"
run "$work/shell" "$work/shell/data/config.dat" refused "$quillory" "$work/decks/notes.flashcards"
echo "PASS"
