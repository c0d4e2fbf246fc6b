#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the whole project in build/;
#   2. the whole project again under AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/), every test;
#   3. the portable core alone (no engine, SDL, cairo, pango or curl) under ThreadSanitizer
#      (build-tsan/), the tests where threads meet;
#   4. the game server and its tests under ThreadSanitizer (build-tsan-server/): only the
#      targets those tests need are built;
#   5. every fuzz target of fuzz/ for a few seconds (build-fuzz/, clang).
# Ends with one line adding up the test passes.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
passed=0
failed=0
skipped=0

# Runs ctest with the given arguments, echoes its output and adds its counts to the totals.
run_ctest() {
  local log status
  log=$(mktemp)
  set +e
  ctest --output-on-failure -j"$jobs" --no-tests=ignore "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$summary" ]; then
    local bad total
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
    # A skip reaches here only when the test said why (tests/support/TestMain.cpp fails any
    # other); it is counted apart, never as passed.
    local skips
    skips=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
    passed=$((passed + total - bad - skips))
    failed=$((failed + bad))
    skipped=$((skipped + skips))
  fi
  rm -f "$log"
  return "$status"
}

sanitized_build() {
  local dir=$1 sanitizers=$2 core_only=$3
  cmake -S . -B "$dir" -G Ninja -DVORLANE_CORE_ONLY="$core_only" -DVORLANE_BUILD_BENCH=OFF \
        -DVORLANE_SANITIZE="$sanitizers"
  cmake --build "$dir" -j"$jobs"
}

status=0
scripts/build.sh
run_ctest --test-dir build || status=1

# The build runs sanitized programs too (the asset generator), so the options hold for both.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
sanitized_build build-asan address,undefined OFF
run_ctest --test-dir build-asan || status=1

sanitized_build build-tsan thread ON
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_ctest --test-dir build-tsan -L threads || status=1

cmake -S . -B build-tsan-server -G Ninja -DVORLANE_BUILD_BENCH=OFF -DVORLANE_SANITIZE=thread
cmake --build build-tsan-server -j"$jobs" --target server_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:exitcode=66 \
  run_ctest --test-dir build-tsan-server -L server || status=1

# Every fuzz target for a few seconds, built with clang in build-fuzz/: a target that no longer
# builds or runs fails the run (scripts/fuzz.sh SECONDS fuzzes for longer).
FUZZ_PARALLEL=${FUZZ_PARALLEL:-4} scripts/fuzz.sh 5 || status=1

echo
echo "total: ${passed} passed, ${failed} failed, ${skipped} skipped on purpose"
exit "$status"
