#!/usr/bin/env bash
# Checks the code's layout, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (in build-test/)
# and runs every test through CTest, then the fuzz targets for a short time.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-packages.sh
# The layout of every C++ file, by the project's .clang-format: a file out of shape fails
# the run, named.
scripts/check-format.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMENO_SANITIZE=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-test && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
# The picture readers and the settings parser under libFuzzer, 30 seconds each.
scripts/run-fuzzers.sh 30
