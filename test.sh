#!/usr/bin/env bash
# Sets up, builds and runs every test.
source "$(dirname "$0")/scripts/setup.sh"
configure_and_build
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j "$BUILD_JOBS" --timeout 300
