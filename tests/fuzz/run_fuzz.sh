#!/usr/bin/env bash
# A bounded fuzz run: run_fuzz.sh FUZZER CORPUS WORK SECONDS
# New inputs go to WORK/corpus (the corpus in the source tree is only read),
# an input that fails is kept in WORK/ and replayed with: FUZZER WORK/crash-...
# The bounded run starts from a fixed seed (FUZZ_SEED, 1 by default) and never
# reloads its corpus, so a slower machine runs a prefix of the same search: a
# run that passed here passes there. A longer search picks its own seed.
set -u
fuzzer=$1 corpus=$2 work=$3 seconds=$4
mkdir -p "$work/corpus"
exec "$fuzzer" -seed="${FUZZ_SEED:-1}" -reload=0 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$corpus"
