#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the whole project in build/;
#   2. the portable core again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/);
#   3. the tests where threads meet under ThreadSanitizer (build-tsan/).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"

sanitized() {
  local dir=$1 sanitizers=$2 label=$3
  cmake -S . -B "$dir" -G Ninja -DVORLANE_CORE_ONLY=ON -DVORLANE_BUILD_BENCH=OFF \
        -DVORLANE_SANITIZE="$sanitizers"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -L "$label" --no-tests=ignore
}

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  sanitized build-asan address,undefined core
TSAN_OPTIONS=halt_on_error=1 sanitized build-tsan thread threads
