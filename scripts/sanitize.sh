#!/usr/bin/env bash
# The sanitizer build (the "sanitize" preset): everything compiled by clang
# with AddressSanitizer and UndefinedBehaviorSanitizer (and libFuzzer's
# coverage, for the fuzz targets) in build-asan/, then its tests: the unit
# tests, the random sessions, the terminal tests on the sanitized programs and
# a bounded fuzz run per program.
#
#   scripts/sanitize.sh [--build-only | --tests-only] [ctest arguments]
#
# (./run-tests runs the two halves as stages of its own.)
# ASAN_BUILD_DIR chooses another build folder; FUZZ_SECONDS the length of
# each fuzz run (60 by default); ROBUST_SESSIONS the random sessions per
# program (4000). The browser pages and the install tests are left to the
# main build.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$top/build-asan}

mode=all
case "${1:-}" in
--build-only | --tests-only) mode=${1#--}; shift ;;
esac

if [ "$mode" != tests-only ]; then
    log=$(cd "$top" && cmake --preset sanitize -B "$build" \
        -DCHARGEN_FUZZ_SECONDS="${FUZZ_SECONDS:-60}" -DCHARGEN_ROBUST_SESSIONS="${ROBUST_SESSIONS:-4000}" 2>&1) ||
        { printf '%s\n' "$log" >&2; exit 1; }
    cmake --build "$build" -j "$(nproc)" -- --no-print-directory || exit 1
fi
[ "$mode" = build-only ] && exit 0

# Every report is fatal and leaks are reported at exit (the preset's
# environment); the browser and install tests are left out.
cd "$top" && ctest --preset sanitize --test-dir "$build" -j "$(nproc)" "$@"
