#!/usr/bin/env bash
# Renders the about and splash pages (and the other common pages) of the
# Default theme through the real browser control and saves them as PNGs;
# with the demo package built, also one interactive question of each kind
# with an answer, in the test and in review (module_*.png).
#
#   scripts/screenshot-pages.sh [output folder] [page names...]
#
# QM_BUILD_DIR   build folder (default: build)
# QM_JOBS        parallel build jobs (default: the number of cores)
# QM_SHOT_QPA    offscreen (default) or xvfb
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
jobs="${QM_JOBS:-$(nproc)}"
out="${1:-$build/pageshots}"
shift || true

cmake -S "$here" -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target pageshot qm_data >/dev/null

# The browser engine refuses to run as root with its sandbox on.
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"
case "${QM_SHOT_QPA:-offscreen}" in
  xvfb) xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/pageshot" "$out" "$build/dist/Quizmill" "$@" ;;
  *)    QT_QPA_PLATFORM=offscreen "$build/bin/pageshot" "$out" "$build/dist/Quizmill" "$@" ;;
esac
echo "Pages saved in $out"
