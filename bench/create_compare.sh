#!/bin/sh
# Create against its floor at 1,000, 10,000 and 50,000 rows (3 cells, 500
# pictures). First in one process (create_bench): Create beside a libxml2
# xmlTextReader floor and an expat floor that inflate and parse the same main
# part and write the same pictures, medians of the CPU time of alternated
# runs; CPU time moves far less than wall time on a shared machine. The
# ratio to watch is "Create / libxml2 floor": it should stay at or below 1.5
# at every size, and Create's time per row should not grow with the rows.
#
# Then, as processes with their start-up: unzip piped into xmllint's
# streaming parser plus unzip of the pictures, against quillory-deck create,
# best wall time of RUNS.
#
# For repeatable instruction counts of one piece of work, run
#   valgrind --tool=callgrind BUILD_DIR/bench/create_bench --once create|libxml2|expat DOC.docx WORKDIR
#
# usage: create_compare.sh BUILD_DIR [RUNS]   (needs python3, unzip, xmllint)
set -eu
build=$1
runs=${2:-7}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ms() { echo $(( $(date +%s%N) / 1000000 )); }

for rows in 1000 10000 50000; do
    python3 "$here/create_bench_document.py" "$work/doc$rows.docx" "$rows" 500
done

echo "In one process, CPU time:"
for rows in 1000 10000 50000; do
    mkdir -p "$work/deck"
    "$build/bench/create_bench" "$work/doc$rows.docx" "$work/deck" "$runs"
done

echo "As processes, wall time:"
for rows in 1000 10000 50000; do
    doc="$work/doc$rows.docx"
    best_floor=999999
    best_tool=999999
    i=0
    while [ $i -lt "$runs" ]; do
        rm -rf "$work/media"
        mkdir -p "$work/media"
        start=$(ms)
        unzip -p "$doc" word/document.xml | xmllint --stream --noout -
        unzip -o -q "$doc" 'word/media/*' -d "$work/media"
        floor=$(( $(ms) - start ))
        start=$(ms)
        "$build/src/cli/quillory-deck" create "$doc" >/dev/null
        tool=$(( $(ms) - start ))
        [ $floor -lt $best_floor ] && best_floor=$floor
        [ $tool -lt $best_tool ] && best_tool=$tool
        i=$((i + 1))
    done
    part=$(unzip -l "$doc" word/document.xml | awk 'NR==4 {print $1}')
    echo "$rows rows (main part $((part / 1048576)) MiB): unzip | xmllint --stream ${best_floor} ms, quillory-deck create ${best_tool} ms"
done
