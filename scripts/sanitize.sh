#!/usr/bin/env bash
# The sanitizer build: everything compiled by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (and libFuzzer's coverage, for the fuzz targets)
# in build-asan/, then its tests: the unit tests, the random sessions, the
# terminal tests on the sanitized programs and a bounded fuzz run per program.
#
#   scripts/sanitize.sh [ctest arguments]
#
# ASAN_BUILD_DIR chooses another build folder; FUZZ_SECONDS the length of
# each fuzz run (60 by default). The browser pages and the install tests are
# left to the main build.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$top/build-asan}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitize -fsanitize=fuzzer-no-link" -DCHARGEN_TESTS=ON -DCHARGEN_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DFUZZ_SECONDS="${FUZZ_SECONDS:-60}" -DROBUST_SESSIONS="${ROBUST_SESSIONS:-4000}" >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" -- --no-print-directory || exit 1

# Every report is fatal; leaks are reported at exit.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build" && ctest --output-on-failure -j "$(nproc)" -E '^(web_|Install\.)' "$@"
