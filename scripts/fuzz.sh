#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS (default 10):
#   scripts/fuzz.sh [SECONDS]
# Each target grows its own corpus in build-fuzz/corpus/NAME (kept between runs), starting from
# the seeds in fuzz/corpus/NAME. An input that breaks a target is kept in build-fuzz/findings/;
# the run then fails. Settings from the environment:
#   FUZZ_TARGETS="layout snapshot"  only these targets (names as in fuzz/, without _fuzz.cpp)
#   FUZZ_PARALLEL=4                 this many targets at once (default 1), each at the lowest priority
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
parallel=${FUZZ_PARALLEL:-1}
scripts/install-deps.sh

# rapidjson 1.1.0 trips clang's C++20 reversed-operator warning in its own header.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g -O1 -Wno-ambiguous-reversed-operator"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DVORLANE_FUZZ=ON \
      -DVORLANE_BUILD_TESTS=OFF -DVORLANE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target fuzz_all -j"${FUZZ_BUILD_JOBS:-$(nproc)}"

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/scripts/ubsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
targets=${FUZZ_TARGETS:-$(cd fuzz && ls ./*_fuzz.cpp | sed -E 's|^\./(.*)_fuzz\.cpp$|\1|')}
mkdir -p build-fuzz/findings build-fuzz/logs

# Runs one target; its last lines say how many inputs it tried.
run_target() {
  local name=$1 program=build-fuzz/fuzz/fuzz_$1
  if [ ! -x "$program" ]; then
    echo "fuzz: $name was not built" >&2
    return 1
  fi
  mkdir -p "build-fuzz/corpus/$name"
  # One input longer than this is a finding (the solver's budget keeps each search far below it).
  local timeout=60
  nice -n 19 "$program" "build-fuzz/corpus/$name" "fuzz/corpus/$name" \
       -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="build-fuzz/findings/$name-" >"build-fuzz/logs/$name.log" 2>&1
}

status=0
pids=()
names=()
for name in $targets; do
  run_target "$name" &
  pids+=($!)
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
done
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(grep -E '^stat::number_of_executed_units' "build-fuzz/logs/$name.log" | awk '{print $2}' || true)
  printf 'fuzz: %-16s %-6s %s executions\n' "$name" "$result" "${runs:-?}"
  if [ "$result" = FAILED ]; then tail -n 30 "build-fuzz/logs/$name.log" >&2; fi
done
exit "$status"
