#!/usr/bin/env bash
# Sets up, builds and starts the program on the bundled demo package.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh"
program="$build/dist/Quizmill/quizmill"
demo="$build/dist/NF110/NF110.ovp"
if [ "$(id -u)" -eq 0 ]; then
  # The browser engine refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$program" "$demo" "$@"
fi
exec "$program" "$demo" "$@"
