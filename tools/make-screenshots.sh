#!/usr/bin/env bash
# Remakes doc/drill.png and doc/list.png, the screenshots of the README: starts
# the built program in an X server of its own (Xvfb), opens a copy of the
# example deck through the menu and its file dialog, and grabs the DRILL and
# the LIST tab. Runs from any folder; needs the packages xvfb, xdotool and
# qtbase5-dev. Usage: tools/make-screenshots.sh [PATH-OF-QUILLORY]
set -euo pipefail
cd "$(dirname "$0")/.."
quillory=$(realpath "${1:-build/src/quillory}")
[ -x "$quillory" ] || { echo "build Quillory first (bash scripts/build.sh) or name the program"; exit 1; }

source tools/x-session.sh
work=$X_WORK
g++ -std=c++17 -fPIC tools/grab-window.cpp -o "$work/grab-window" $(pkg-config --cflags --libs Qt5Gui)
start_xvfb 1600x900

# The example deck with its picture card first, since the first card after
# Open is the deck's first.
cp -r examples "$work/examples"
python3 - "$work/examples/Spanish verbs.flashcards" <<'PY'
import pickle, sys
with open(sys.argv[1], "rb") as f:
    cards = pickle.load(f)
first = next(i for i, card in enumerate(cards) if card[4])
with open(sys.argv[1], "wb") as f:
    f.write(pickle.dumps(cards[first:] + cards[:first], protocol=4))
PY

mkdir -p "$work/home"
(cd "$work/home" && HOME="$work/home" exec timeout 120 "$quillory") &
APP_PID=$!
window=$(wait_for_window)

# Flashcards > Open, then the file's path into the dialog.
xdotool mousemove --window "$window" 40 12 click 1
xdotool key --delay 100 Down Down Return
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^(Open|)$' | grep -v "^$window\$" | sed -n 1p)
xdotool type --delay 20 "$work/examples/Spanish verbs.flashcards"
xdotool key Return
# Wait for the dialog to go and the tabs to be painted.
for _ in $(seq 100); do
  xdotool getwindowname "$dialog" >/dev/null 2>&1 || break
  sleep 0.1
done
sleep 1
mkdir -p doc
"$work/grab-window" "$window" doc/drill.png
# The LIST tab, second in the tab bar below the menu bar.
xdotool mousemove --window "$window" 93 53 click 1
sleep 1
"$work/grab-window" "$window" doc/list.png
python3 tools/close-window.py "$window"
wait "$APP_PID"
APP_PID=""
echo "made doc/drill.png and doc/list.png"
