#!/bin/bash
# Open to the first question painted, in the program's window, beside
# CPython's whole-process pickle.load of the same file, in turns, for each size
# given (default 100000 1000000); then the decks of one huge text: 3,000 cards
# whose fields all refer to one 1 MiB text, and one card of 1 MiB.
#
# The window is drawn on an X server, as a user meets it: a virtual one
# (xvfb-run) when there is no DISPLAY; with neither, on Qt's offscreen
# platform, which paints into memory and sends nothing to a display, so the
# figures leave that part out. CPython is the system's own (PYTHON=/usr/bin/python3
# unless set): an interpreter found first on the PATH may be a wrapper
# script or another build, which adds its own start-up to every figure.
#
#   bash bench/open_paint_compare.sh [BUILD_DIR] [CARDS...]
set -euo pipefail
build=${1:-build}
shift || true
sizes=("${@:-100000 1000000}")
bench="$build/bench/open_paint_bench"
python=${PYTHON:-/usr/bin/python3}
if [ -z "${QUILLORY_BENCH_DISPLAY:-}" ]; then
    if [ -n "${DISPLAY:-}" ]; then
        export QT_QPA_PLATFORM=xcb
    elif command -v xvfb-run >/dev/null; then
        export QUILLORY_BENCH_DISPLAY=1
        exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$build" "${sizes[@]}"
    else
        export QT_QPA_PLATFORM=offscreen
    fi
else
    export QT_QPA_PLATFORM=xcb
fi
echo "window on the ${QT_QPA_PLATFORM} platform; CPython: $("$python" -c 'import sys; print(sys.executable, sys.version.split()[0])')"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
pythonLoad() {
    local start end
    start=$(now)
    "$python" -c 'import pickle, sys; pickle.load(open(sys.argv[1], "rb"))' "$1"
    end=$(now)
    "$python" -c "print('CPython pickle.load, whole process: %.1f ms' % (($end - $start) * 1000))"
}

for cards in ${sizes[@]}; do
    deck="$work/deck$cards.flashcards"
    "$bench" write "$cards" "$deck" 2>/dev/null
    for turn in 1 2 3; do
        pythonLoad "$deck"
        "$bench" open "$deck" 50 2>/dev/null
    done
done

"$python" - "$work" <<'PY'
import pickle, sys
text = ("palabra " * 131072)[:1 << 20]
with open(sys.argv[1] + "/memo.flashcards", "wb") as out:
    pickle.dump([[text] * 5 for _ in range(3000)], out, protocol=4)
with open(sys.argv[1] + "/one.flashcards", "wb") as out:
    pickle.dump([[text, "answer", "0", "0", ""]], out, protocol=4)
PY
for name in memo one; do
    pythonLoad "$work/$name.flashcards"
    "$bench" open "$work/$name.flashcards" 2>/dev/null
done
