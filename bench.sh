#!/usr/bin/env bash
# Builds (Release) and runs every benchmark, then prints one line per figure: "figure NAME VALUE".
BUILD_DIR="${BUILD_DIR:-$(cd "$(dirname "$0")" && pwd)/build-bench}" BUILD_TYPE=Release
export BUILD_DIR BUILD_TYPE
source "$(dirname "$0")/scripts/setup.sh"
configure_and_build -DZEPHAL_BENCH=ON -DZEPHAL_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
export ZEPHAL_FIGURES="$BUILD_DIR/figures.txt"
: > "$ZEPHAL_FIGURES"
for b in "$BUILD_DIR"/bin/bench_*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
done
cat "$ZEPHAL_FIGURES"
