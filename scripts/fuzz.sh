#!/usr/bin/env bash
# Fuzzes the schedule reader with libFuzzer for the given number of seconds
# (default 60), starting from the seed corpus. New inputs go to fuzz-out/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/deps.sh
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DSORBELIN_FUZZ=ON -DSORBELIN_TESTS=ON \
    -DSORBELIN_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
mkdir -p fuzz-out
./build-fuzz/tests/fuzz_reader -max_total_time="$seconds" -max_len=65536 -timeout=5 \
    fuzz-out tests/fuzz/corpus
