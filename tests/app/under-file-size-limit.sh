#!/bin/sh
# The window started where no file may grow past 0 bytes: writing its
# settings fails at once. It must go on running (the settings trouble is
# kept to itself), not be ended by the limit's signal. It is stopped after
# a few seconds; `timeout` then exits with 124.
# Usage: under-file-size-limit.sh QUILLORY
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# What it says goes nowhere: a file as its output would meet the limit too.
( ulimit -f 0 && HOME="$work" QT_QPA_PLATFORM=offscreen exec timeout 3 "$1" >/dev/null 2>&1 )
status=$?
if [ "$status" -ne 124 ]; then
  echo "the window ended with status $status under a file size limit"
  exit 1
fi
