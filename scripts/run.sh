#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not the tests or the
# benchmarks) and starts it on the bundled demo package. Arguments go to the
# program.
#
# QM_BUILD_DIR   build folder (default: build)
# QM_JOBS        parallel build jobs (default: the number of cores)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
jobs="${QM_JOBS:-$(nproc)}"
program="$build/dist/Quizmill/quizmill"
demo="$build/dist/NF110/NF110.ovp"

echo "==> Checking the Debian packages and building the program in $build ($jobs jobs)."
echo "    The tests and benchmarks are not built here; scripts/test.sh builds and runs them."
QM_JOBS="$jobs" "$here/scripts/setup.sh" quizmill

if [ "$(id -u)" -eq 0 ]; then
  # The browser engine refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "==> No display (DISPLAY and WAYLAND_DISPLAY are not set): the program runs under xvfb-run,"
  echo "    on a virtual screen, so nothing will be visible. Stop it with Ctrl+C."
  echo "    scripts/screenshots.sh saves pictures of its windows instead."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$demo" "$@"
fi
echo "==> Starting $program on the demo package NF110."
exec "$program" "$demo" "$@"
