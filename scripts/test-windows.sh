#!/usr/bin/env bash
# Runs the Windows build (scripts/build-windows.sh) under Wine: the core
# and checker tests, the fuzz corpora, the table of user scenarios on the Win32 backend
# with real mouse and key input in an X server of its own (Xvfb), compared
# with the lines recorded for it, and last sorbelin-check.exe --print
# against the Linux build on the whole test corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
wine=${WINE:-$(command -v wine || echo /usr/lib/wine/wine64)}
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wineprefix}

display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap '"$wineserver" -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=:$display
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

# Sets up the prefix once; one server then stays up for all the runs.
"$wine" build-win/tools/sorbelin-check.exe --version >/dev/null 2>&1 || true
"$wineserver" -w
"$wineserver" -p 120

winpath() { echo "Z:$(realpath "$1" | tr / '\\')"; }

echo "== core tests under Wine"
"$wine" build-win/tests/core_tests.exe --gtest_brief=1
echo "== checker tests under Wine"
"$wine" build-win/tests/checker_tests.exe --gtest_brief=1
echo "== fuzz corpora under Wine"
"$wine" build-win/tests/fuzz_replay.exe "$(winpath tests/fuzz/corpus)" "$(winpath tests/fuzz/shape-corpus)"
"$wine" build-win/tests/shape_replay.exe "$(winpath tests/fuzz/corpus)" "$(winpath tests/fuzz/shape-corpus)"
echo "== user scenarios on the Win32 backend"
mkdir -p build-win/tests
"$wine" build-win/tests/win32_scenarios.exe "$(winpath build-win/tests)\\scenarios-win32.trace" \
    "$(winpath tests/scenarios/reference.trace)"

"$wineserver" -k 2>/dev/null || true
kill $xvfb 2>/dev/null || true
trap - EXIT
echo "== sorbelin-check.exe --print against the Linux build"
bash scripts/test-windows-print.sh
