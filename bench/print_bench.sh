#!/usr/bin/env bash
# Times `quillory-deck print` of a 1,000-card deck in each layout: the
# median of five whole runs, wall clock. One card in ten has a picture.
# Usage: bench/print_bench.sh [build dir] (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$root/${1:-build}/src/cli/quillory-deck"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$root/examples/Quillory_images/Spanish verbs.flashcards_images/image1.jpeg" <<'PY'
import pickle, shutil, sys
work, picture = sys.argv[1], sys.argv[2]
shutil.copy(picture, work + "/picture.jpeg")
deck = []
for i in range(1000):
    question = "question %d: %s" % (i + 1, "a few words of a question " * (1 + i % 4))
    answer = "answer %d: %s" % (i + 1, "the words of its answer " * (1 + i % 3))
    deck.append([question, answer, str(i % 7), str(i % 5), work + "/picture.jpeg" if i % 10 == 0 else ""])
with open(work + "/deck.flashcards", "wb") as f:
    pickle.dump(deck, f, protocol=4)
PY

for layout in cards list exam worksheet; do
  times=()
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$tool" print --layout "$layout" "$work/deck.flashcards" "$work/out.pdf"
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  pages=$(python3 -c "import re,sys; print(len(re.findall(rb'/Type\s*/Page[^s]', open(sys.argv[1],'rb').read())))" "$work/out.pdf")
  printf '%-10s %5d ms  %4d pages  %s bytes\n' "$layout" "$median" "$pages" "$(stat -c %s "$work/out.pdf")"
done
