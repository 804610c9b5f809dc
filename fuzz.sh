#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz and runs each for SECONDS (default 60) from its seeds, then prints "N passed, N failed".
#   ./fuzz.sh [SECONDS]            every harness
#   FUZZ_ONLY="pod ini" ./fuzz.sh  only those; FUZZ_JOBS=N runs N at once (default up to 4)
# A crash, a failed check, an allocation over 512 MB, 1.5 GB of memory or 10 s on one input is a
# failure; its input lands in build-fuzz/artifacts/<name>/, with the command that replays it.
# The seeds stay untouched: each run works on build-fuzz/corpus/<name>, which keeps what earlier
# runs found.
set -uo pipefail
SECS="${1:-60}"
if ! [[ "$SECS" =~ ^[0-9]+$ ]] || [ "$SECS" -lt 1 ]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi
ROOT="$(cd "$(dirname "$0")" && pwd)"
BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
export BUILD_DIR
source "$ROOT/scripts/setup.sh"
set +e
CXX=clang++ configure_and_build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPHAL_FUZZ=ON \
  -DZEPHAL_APP=OFF -DZEPHAL_TESTS=OFF -DZEPHAL_DEMO=OFF || { echo "0 passed, 1 failed (build)"; exit 1; }

SEEDS="$ROOT/tests/fuzz/seeds"
JOBS="${FUZZ_JOBS:-$(( $(nproc) > 4 ? 4 : $(nproc) ))}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

harnesses=()
for exe in "$BUILD_DIR"/bin/fuzz_*; do
  [ -x "$exe" ] || continue
  name="${exe##*/fuzz_}"
  if [ -n "${FUZZ_ONLY:-}" ] && [[ " $FUZZ_ONLY " != *" $name "* ]]; then continue; fi
  harnesses+=("$name")
done

run_one() {
  local name="$1" exe="$BUILD_DIR/bin/fuzz_$1"
  local corpus="$BUILD_DIR/corpus/$name" art="$BUILD_DIR/artifacts/$name" log="$BUILD_DIR/logs/$name.log"
  mkdir -p "$corpus" "$art" "$(dirname "$log")"
  [ -d "$SEEDS/$name" ] && cp -n "$SEEDS/$name"/* "$corpus"/ 2>/dev/null
  "$exe" "$corpus" -max_total_time="$SECS" -timeout=10 -rss_limit_mb=1536 -malloc_limit_mb=512 \
    -artifact_prefix="$art/" -print_final_stats=1 >"$log" 2>&1 </dev/null
  local rc=$?
  if [ $rc -eq 0 ]; then
    echo "PASS $name ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    echo "FAIL $name (exit $rc), log $log"
    grep -E "ERROR|fuzz check failed|runtime error|Test unit written|SUMMARY" "$log" | head -8 | sed 's/^/    /'
    local a
    for a in "$art"/*; do [ -f "$a" ] && echo "    replay: $exe $a"; done
  fi
  return $rc
}

results="$BUILD_DIR/logs/results"
mkdir -p "$BUILD_DIR/logs"
: >"$results"
running=0
for name in "${harnesses[@]}"; do
  ( run_one "$name"; echo "$name $?" >>"$results" ) &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

passed=$(awk '$2 == 0' "$results" | wc -l)
failed=$(awk '$2 != 0' "$results" | wc -l)
[ "${#harnesses[@]}" -eq 0 ] && failed=1 && echo "No harness found in $BUILD_DIR/bin"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
