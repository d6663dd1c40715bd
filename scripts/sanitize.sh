#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own, and runs the
# tests: those without a browser window, then the browser tests. Any report
# fails the run.
#
#   scripts/sanitize.sh [ctest arguments...]
#
# The browser engine (Qt WebEngine) is not built with the sanitizers; in the
# browser tests it runs inside the test's process all the same. Two of its
# own habits are not reports about this program, and are set aside there
# only: the sizes it frees some objects with (new_delete_type_mismatch), and
# what it and the system libraries it loads keep until the process ends
# (scripts/lsan-browser.supp). The engine's page processes are its own
# programs and run without the sanitizers.
#
# QM_SANITIZE_DIR  build folder (default: build-sanitize)
# QM_JOBS          parallel build and test jobs (default: the number of cores)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_SANITIZE_DIR:-$here/build-sanitize}"
jobs="${QM_JOBS:-$(nproc)}"

# float-cast-overflow (a double out of range cast to an integer) is not in
# GCC's "undefined" group; it is the fault that unchecked number reading makes.
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -O1"
echo "Configuring $build (ASan + UBSan)"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" >/dev/null
echo "Building the program and every test ($jobs jobs)"
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
echo "The tests without a browser window"
ctest --output-on-failure -j"$jobs" -LE gui "$@"
echo "The browser tests"
ASAN_OPTIONS="$ASAN_OPTIONS:new_delete_type_mismatch=0" \
  LSAN_OPTIONS="suppressions=$here/scripts/lsan-browser.supp:print_suppressions=0" \
  ctest --output-on-failure -j"$jobs" -L gui "$@"
