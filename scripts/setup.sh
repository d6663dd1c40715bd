#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Idempotent: quick when everything is there already.
#
#   scripts/setup.sh [target...]   the given CMake targets (default: everything)
#
# QM_BUILD_DIR   build folder (default: build)
# QM_BUILD_TYPE  CMake build type (default: RelWithDebInfo)
# QM_JOBS        parallel build jobs (default: the number of cores)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QM_BUILD_DIR:-$here/build}"
jobs="${QM_JOBS:-$(nproc)}"

packages=(cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webchannel-dev libqt6webenginecore6-bin
  libsqlcipher-dev libpugixml-dev libbenchmark-dev libgl-dev
  libsodium-dev qt6-httpserver-dev libarchive-dev node-dompurify
  xvfb xauth fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${QM_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$build" -j"$jobs" "${targets[@]}"
