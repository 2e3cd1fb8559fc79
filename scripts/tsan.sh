#!/usr/bin/env bash
# Builds the batch mode's worker test alone (with the libraries and provincial modules it loads)
# with ThreadSanitizer and runs it: any data race in what the calculation shares fails the run.
# Usage: scripts/tsan.sh [build folder, default build-tsan]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-tsan}
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=ThreadSanitize -DQV_BUILD_BENCH=OFF ${CMAKE_ARGS:-}
cmake --build "$dir" -j"$jobs" --target tst_batchworkers
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
QV_TEST_BIN="$PWD/$dir/bin" "$dir/bin/tst_batchworkers"
