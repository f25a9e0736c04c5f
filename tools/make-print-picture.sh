#!/usr/bin/env bash
# Remakes doc/print-cards.png, the README's picture of a printed page: the
# example deck printed as cut-out cards, its first (question) page rasterised
# with poppler's pdftoppm. Needs the package poppler-utils.
# Usage: tools/make-print-picture.sh [PATH-OF-QUILLORY-DECK]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(realpath "${1:-build/src/cli/quillory-deck}")
[ -x "$tool" ] || { echo "build Quillory first (bash scripts/build.sh) or name quillory-deck"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" print --per-page 6 "examples/Spanish verbs.flashcards" "$work/cards.pdf"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/cards.pdf" doc/print-cards
