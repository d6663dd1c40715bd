#!/usr/bin/env bash
# Sets up, builds everything (the program, the tests and the benchmarks) and
# runs the whole test suite. Arguments go to ctest.
#
# QM_BUILD_DIR   build folder (default: build)
# QM_JOBS        parallel build jobs and tests (default: the number of cores)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
jobs="${QM_JOBS:-$(nproc)}"
QM_JOBS="$jobs" "$here/scripts/setup.sh"
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
