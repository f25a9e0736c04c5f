#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, replays every file of each
# corpus once, then fuzzes each target for FUZZ_SECONDS (60 unless set).
# A finding is saved in build-fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang-14 libclang-rt-14-dev
seconds="${FUZZ_SECONDS:-60}"
targets=(objectstream docx odt table peers sheet)
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/findings
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
# The document target writes a package and a picture folder for each input:
# in memory where the system offers it, not on the disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  echo "== replaying fuzz/corpus/$target"
  build-fuzz/fuzz/fuzz_"$target" fuzz/corpus/"$target"/* 2>&1 | tail -n 40
done
for target in "${targets[@]}"; do
  echo "== fuzzing $target for $seconds s"
  work="build-fuzz/work-$target"
  log="build-fuzz/fuzz-$target.log"
  mkdir -p "$work"
  status=0
  build-fuzz/fuzz/fuzz_"$target" -dict=fuzz/"$target".dict -max_len=65536 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/"$target"- "$work" fuzz/corpus/"$target" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || ls build-fuzz/findings/"$target"-* >/dev/null 2>&1; then
    tail -n 80 "$log"
    echo "fuzz_$target found an input that fails; it is in build-fuzz/findings/" >&2
    exit 1
  fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log"
done
