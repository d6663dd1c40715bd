#!/usr/bin/env bash
# Builds the program, then starts it on the demo package under a virtual
# display and saves pictures of the main window, the package list, the about
# window, the exit page, the splash, and a test of the demo (options, a question,
# the item review, the result page and a question in review) into build/screenshots/.
# The program runs as on a first start: its data folder and settings live in a
# temporary folder, so nothing of the user's own is read or changed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
out="$build/screenshots"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${QM_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target quizmill

program="$build/dist/Quizmill/quizmill"
demo="$build/dist/NF110/NF110.ovp"
sandbox="$(mktemp -d)"
trap 'rm -rf "$sandbox"' EXIT
# The data folder lives under an existing local data folder, as on a real system.
mkdir -p "$out" "$sandbox/local"
rm -f "$out"/*.png

export XDG_DATA_HOME="$sandbox/local"
export XDG_CONFIG_HOME="$sandbox/config"
export QUIZMILL_REGISTRY_DIR="$sandbox/registry"
export QUIZMILL_SCREENSHOT_DIR="$out"
if [ "$(id -u)" -eq 0 ]; then
  # The browser engine refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
timeout 120 xvfb-run -a -s "-screen 0 1280x900x24" "$program" "$demo" 2>"$sandbox/stderr.log" \
  || { tail -20 "$sandbox/stderr.log" >&2; exit 1; }
ls -1 "$out"
