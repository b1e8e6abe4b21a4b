#!/usr/bin/env bash
# Fuzzes with libFuzzer for the given number of seconds (default 60),
# starting from the seed corpora. The target is "shape" (the reader's bound
# check against TinyXML, the default) or "reader" (the reader on any
# bytes). New inputs go to fuzz-out/TARGET/; a finding is written to the
# current folder and ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
target=${2:-shape}
jobs=${3:-1}
bash scripts/deps.sh
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DSORBELIN_FUZZ=ON -DSORBELIN_TESTS=ON \
    -DSORBELIN_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
mkdir -p "fuzz-out/$target"
parallel=()
if [[ $jobs -gt 1 ]]; then
    parallel=(-jobs="$jobs" -workers="$jobs")
fi
./build-fuzz/tests/fuzz_"$target" -max_total_time="$seconds" -max_len=8192 -timeout=5 \
    -dict=tests/fuzz/markup.dict -print_final_stats=1 "${parallel[@]}" \
    "fuzz-out/$target" tests/fuzz/shape-corpus tests/fuzz/corpus
