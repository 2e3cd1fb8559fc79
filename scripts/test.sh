#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test twice (a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer, which also replays the fuzz targets' seed
# corpora), and builds the benchmarks. The libFuzzer build itself (clang, -DQV_BUILD_FUZZ=ON) is
# for fuzzing by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== normal build"
# Every option the run depends on is set here, so a build folder configured otherwise (scripts/run.sh
# turns the tests off) is configured back; a run that finds no test fails.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=ON -DQV_BUILD_BENCH=ON \
      -DQV_BUILD_FUZZ=OFF -DQV_SANITIZE=OFF
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DQV_BUILD_TESTS=ON -DQV_BUILD_BENCH=OFF \
      -DQV_BUILD_FUZZ=OFF
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure --no-tests=error -j"$jobs")

# ThreadSanitizer over the batch mode's workers: a third build of the calculation's libraries
# (about 11 CPU minutes, some 6 minutes on two cores), so only on request.
if [ "${QV_TSAN:-0}" = 1 ]; then
    echo "== ThreadSanitizer build of the batch workers' test"
    JOBS="$jobs" bash scripts/tsan.sh build-tsan
fi
