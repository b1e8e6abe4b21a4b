#!/usr/bin/env bash
# Runs sorbelin-check.exe (scripts/build-windows.sh) under Wine on every file
# of the test corpus and checks that --print gives the same bytes and the
# same exit status as the Linux build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
wine=${WINE:-$(command -v wine || echo /usr/lib/wine/wine64)}
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wineprefix}
exe=build-win/tools/sorbelin-check.exe
linux=build/tools/sorbelin-check
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$wine" "$exe" --version >/dev/null 2>&1 || true # sets up the prefix once
files=0 differ=0
for f in tests/data/*.sch tests/fuzz/corpus/* tests/fuzz/shape-corpus/*; do
    set +e
    "$linux" --print "$f" >"$out/linux" 2>/dev/null; a=$?
    "$wine" "$exe" --print "$f" >"$out/windows" 2>/dev/null; b=$?
    set -e
    files=$((files + 1))
    if [[ $a -ne $b ]] || ! cmp -s "$out/linux" "$out/windows"; then
        echo "differs: $f (exit $a on Linux, $b on Windows)"
        differ=$((differ + 1))
    fi
done
echo "$files files, $differ differ"
[[ $differ -eq 0 ]]
