#!/usr/bin/env bash
# Builds the libraries and the tests that need no browser window with
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their
# own, and runs those tests. Any report fails the run.
#
#   scripts/sanitize.sh [ctest arguments...]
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
echo "Building the libraries and the tests without the gui label ($jobs jobs)"
cmake --build "$build" -j"$jobs" --target qm_unit_tests

export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j"$jobs" -LE gui "$@"
