#!/usr/bin/env bash
# Builds the program, then starts it under a virtual display and saves
# pictures of the main screens into build/screenshots/: on the demo package
# the start page (main.png), the package catalogue, the about window, the
# exit page, the splash and the download manager while it fetches; without
# a package the page that leads to one (nopackage.png).
# The program runs as on a first start: its data folder and settings live in a
# temporary folder, so nothing of the user's own is read or changed. Its web
# site is the loopback demo site (tools/quizmillsite), which sends downloads
# slowly so that one can be seen in progress.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
out="$build/screenshots"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${QM_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j"${QM_JOBS:-$(nproc)}" --target quizmill quizmillsite

program="$build/dist/Quizmill/quizmill"
demo="$build/dist/NF110/NF110.ovp"
sandbox="$(mktemp -d)"
site_pid=""
cleanup() {
  [ -n "$site_pid" ] && kill "$site_pid" 2>/dev/null || true
  rm -rf "$sandbox"
}
trap cleanup EXIT
mkdir -p "$out"
rm -f "$out"/*.png

port="${QM_SITE_PORT:-18765}"
"$build/bin/quizmillsite" --port "$port" --slow 150 >"$sandbox/site.log" 2>&1 &
site_pid=$!
sleep 1

export QUIZMILL_SITE_URL="http://127.0.0.1:$port/"
export QUIZMILL_SCREENSHOT_DIR="$out"
if [ "$(id -u)" -eq 0 ]; then
  # The browser engine refuses to run as root with its sandbox on.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
run() {
  local name="$1"; shift
  export XDG_DATA_HOME="$sandbox/$name/local"
  export XDG_CONFIG_HOME="$sandbox/$name/config"
  export QUIZMILL_REGISTRY_DIR="$sandbox/$name/registry"
  mkdir -p "$XDG_DATA_HOME"
  timeout 180 xvfb-run -a -s "-screen 0 1280x900x24" "$program" "$@" 2>"$sandbox/$name.log" \
    || { tail -20 "$sandbox/$name.log" >&2; exit 1; }
}
run package "$demo"
run nopackage
ls -1 "$out"
