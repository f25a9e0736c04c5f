#!/bin/bash
# Open to the first question painted, in the program's window on the offscreen
# platform, beside CPython's whole-process pickle.load of the same file, in
# turns, for each size given (default 100000 1000000); then the decks of one
# huge text: 3,000 cards whose fields all refer to one 1 MiB text, and one
# card of 1 MiB.
#
#   bash bench/open_paint_compare.sh [BUILD_DIR] [CARDS...]
set -euo pipefail
build=${1:-build}
shift || true
sizes=("${@:-100000 1000000}")
bench="$build/bench/open_paint_bench"
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
pythonLoad() {
    local start end
    start=$(now)
    python3 -c 'import pickle, sys; pickle.load(open(sys.argv[1], "rb"))' "$1"
    end=$(now)
    python3 -c "print('CPython pickle.load, whole process: %.1f ms' % (($end - $start) * 1000))"
}

for cards in ${sizes[@]}; do
    deck="$work/deck$cards.flashcards"
    "$bench" write "$cards" "$deck" 2>/dev/null
    for turn in 1 2 3; do
        pythonLoad "$deck"
        "$bench" open "$deck" 50 2>/dev/null
    done
done

python3 - "$work" <<'PY'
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
