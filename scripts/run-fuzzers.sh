#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) in build-fuzz/, seeds them from
# the test files and runs each for a fixed time, all at once. A crash leaves its input in
# build-fuzz/ (crash-*, leak-*, timeout-*, oom-*) and the log in build-fuzz/<target>.log.
# No single allocation may reach 1 GB: a few hundred bytes of input never earn that much,
# and a library taking it for a length the input merely claims is a fault.
#   scripts/run-fuzzers.sh            every target for 30 seconds
#   scripts/run-fuzzers.sh 3600 jpeg  one target for an hour
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(completeness tga jpeg ini open paste roundtrip twice)

cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
build-fuzz/fuzz_seeds build-fuzz/seeds "$PWD"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target"
    (cd build-fuzz && "./fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -print_final_stats=1 "corpus/$target" "seeds/$target" >"$target.log" 2>&1) &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz_${targets[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/${targets[$i]}.log" | grep -o '[0-9]*$') inputs, no failure"
    else
        echo "fuzz_${targets[$i]} FAILED; see build-fuzz/${targets[$i]}.log:" >&2
        tail -40 "build-fuzz/${targets[$i]}.log" >&2
        failed=1
    fi
done
exit $failed
