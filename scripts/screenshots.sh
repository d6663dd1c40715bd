#!/usr/bin/env bash
# Builds the program, then starts it on the demo package under a virtual
# display and saves pictures of the main window, the package list, the about
# window, the exit page and the splash into build/screenshots/, then one
# interactive question of each kind with an answer, in the test and in review.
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
mkdir -p "$out"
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
# One interactive question of each kind with an answer, in the test and in
# review, in a question page of the page tool's own.
"$here/scripts/screenshot-pages.sh" "$out" module_fill_test module_fill_review module_dragndrop_test \
  module_dragndrop_review module_choose_test module_choose_review >/dev/null
ls -1 "$out"
