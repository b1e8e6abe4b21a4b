#!/usr/bin/env bash
# Installs what is missing, builds Sorbelin with warnings as errors and runs
# every test; then builds the tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them again; then cross-builds the
# editor, the checker and their tests for Windows and runs them under
# Wine (in an X server of its own). Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh build -DSORBELIN_WERROR=ON
ctest --test-dir build --output-on-failure --timeout 600

bash scripts/build.sh build-asan -DSORBELIN_WERROR=ON -DSORBELIN_SANITIZE=ON -DSORBELIN_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure --timeout 900
# The Windows build (editor, checker, tests) cross-built and run under Wine:
# its tests, the user scenarios on the Win32 backend, and --print against Linux.
bash scripts/build-windows.sh
bash scripts/test-windows.sh
echo "All tests passed."
