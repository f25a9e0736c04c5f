#!/bin/sh
# Create without the dialogs against the floor of other people's fast tools
# on the same document: unzip piped into xmllint's streaming parser for the
# main part, plus unzip of the pictures; and quillory-deck create, the same
# rule behind the command line, which should take no longer. Runs are
# interleaved and the best of RUNS is kept, as the machine is shared.
#
# usage: create_compare.sh BUILD_DIR [RUNS]   (needs python3, unzip, xmllint)
set -eu
build=$1
runs=${2:-5}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ms() { echo $(( $(date +%s%N) / 1000000 )); }

for rows in 1000 20000 50000; do
    doc="$work/doc$rows.docx"
    python3 "$here/create_bench_document.py" "$doc" "$rows" 500
    best_floor=999999
    best_ours=999999
    best_tool=999999
    i=0
    while [ $i -lt "$runs" ]; do
        rm -rf "$work/media" "$work/deck"
        mkdir -p "$work/media" "$work/deck"
        start=$(ms)
        unzip -p "$doc" word/document.xml | xmllint --stream --noout -
        unzip -o -q "$doc" 'word/media/*' -d "$work/media"
        floor=$(( $(ms) - start ))
        start=$(ms)
        line=$("$build/bench/create_bench" "$doc" "$work/deck")
        ours=$(( $(ms) - start ))
        start=$(ms)
        "$build/src/cli/quillory-deck" create "$doc" >/dev/null
        tool=$(( $(ms) - start ))
        [ $floor -lt $best_floor ] && best_floor=$floor
        [ $ours -lt $best_ours ] && best_ours=$ours
        [ $tool -lt $best_tool ] && best_tool=$tool
        i=$((i + 1))
    done
    part=$(unzip -l "$doc" word/document.xml | awk 'NR==4 {print $1}')
    echo "$rows rows (main part $((part / 1048576)) MiB): floor ${best_floor} ms, Create ${best_ours} ms, quillory-deck create ${best_tool} ms (processes, incl. start-up)"
    echo "    last run: $line"
done
