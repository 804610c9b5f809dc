#!/usr/bin/env bash
# Shared set-up: installs what a fresh Debian machine lacks, then configures and builds.
# Sourced by run.sh, test.sh and bench.sh; BUILD_DIR and BUILD_TYPE may be set by the caller.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
# Build jobs: CMAKE_BUILD_PARALLEL_LEVEL when the caller sets it (a shared machine), else one per core.
BUILD_JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev fonts-dejavu-core poppler-utils python3-pyftpdlib)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# configure_and_build [CMAKE_OPTION...] [-- TARGET...]: configures BUILD_DIR once (options given again are
# applied to it), then builds the targets named after "--", or everything when none is named.
configure_and_build() {
  local extra=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then
      shift
      targets=("$@")
      break
    fi
    extra+=("$1")
    shift
  done
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${extra[@]}"
  elif [ ${#extra[@]} -gt 0 ]; then
    cmake "$BUILD_DIR" "${extra[@]}" >/dev/null
  fi
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$BUILD_DIR" -j "$BUILD_JOBS" --target "${targets[@]}"
  else
    cmake --build "$BUILD_DIR" -j "$BUILD_JOBS"
  fi
}
