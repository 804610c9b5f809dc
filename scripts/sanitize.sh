#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer (float-cast-overflow
# included, every finding fatal) into build-asan and runs it, GUI tests included (offscreen).
#   scripts/sanitize.sh [ctest arguments]      e.g. scripts/sanitize.sh -R Grid
# Leaks are reported too; scripts/lsan.supp silences only those inside system libraries.
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${SANITIZE_BUILD_DIR:-$ROOT/build-asan}"
export BUILD_DIR
source "$ROOT/scripts/setup.sh"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# The test programs are listed at build time: the sanitizers' settings hold there too.
configure_and_build -DZEPHAL_SANITIZE=ON
cd "$BUILD_DIR"
ctest --output-on-failure -j "$BUILD_JOBS" --timeout 900 "$@"
