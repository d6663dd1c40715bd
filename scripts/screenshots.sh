#!/usr/bin/env bash
# Builds the program, then starts it on the demo package under a virtual
# display and saves pictures of the main window, the package list, the about
# window, the diagnostic window after a run on the demo package, the exit page,
# the splash and the whole screen into build/screenshots/; then once more on a
# 1920 x 1080 screen at a display scale of 2 (QT_SCALE_FACTOR=2) into
# build/screenshots/scale2/, where the main window, its menus and its status
# bar must still fit on the screen; last, one interactive question of each
# kind with an answer, in the test and in review, into build/screenshots/
# (module_*.png).
# The program runs as on a first start: its data folder and settings live in a
# temporary folder, so nothing of the user's own is read or changed. Whatever
# a start prints to the terminal is shown (normally nothing).
#
# QM_BUILD_DIR   build folder (default: build)
# QM_JOBS        parallel build jobs (default: the number of cores)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
jobs="${QM_JOBS:-$(nproc)}"
out="$build/screenshots"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${QM_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j"$jobs" --target quizmill

program="$build/dist/Quizmill/quizmill"
demo="$build/dist/NF110/NF110.ovp"
sandbox="$(mktemp -d)"
trap 'rm -rf "$sandbox"' EXIT

if [ "$(id -u)" -eq 0 ]; then
  # The browser engine refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# shoot <folder> <screen> [VAR=value...]: one first start, pictures into folder.
shoot() {
  local folder="$1" screen="$2"
  shift 2
  local run="$sandbox/run$RANDOM"
  mkdir -p "$folder" "$run"
  rm -f "$folder"/*.png
  env XDG_DATA_HOME="$run/local" XDG_CONFIG_HOME="$run/config" QUIZMILL_REGISTRY_DIR="$run/registry" \
    QUIZMILL_SCREENSHOT_DIR="$folder" "$@" \
    timeout 120 xvfb-run -a -s "-screen 0 $screen" "$program" "$demo" >"$run/stdout.log" 2>"$run/stderr.log" \
    || { tail -20 "$run/stderr.log" >&2; exit 1; }
  if [ -s "$run/stderr.log" ]; then
    echo "The start printed to the terminal:" >&2
    cat "$run/stderr.log" >&2
  fi
  ls -1 "$folder"/*.png
}

shoot "$out" 1280x900x24
shoot "$out/scale2" 1920x1080x24 QT_SCALE_FACTOR=2

# One interactive question of each kind, in a question page of the page tool's own.
"$here/scripts/screenshot-pages.sh" "$out" module_fill_test module_fill_review module_dragndrop_test \
  module_dragndrop_review module_choose_test module_choose_review module_hotspot_test module_hotspot_review \
  module_simulation_test module_simulation_review module_treeview_test module_treeview_review >/dev/null
ls -1 "$out"/module_*.png
