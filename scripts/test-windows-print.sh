#!/usr/bin/env bash
# Runs sorbelin-check.exe (scripts/build-windows.sh) under Wine on every file
# of the test corpus and checks that --print gives the same bytes and the
# same exit status as the Linux build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
wine=${WINE:-$(command -v wine || echo /usr/lib/wine/wine64)}
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wineprefix}
exe=build-win/tools/sorbelin-check.exe
linux=build/tools/sorbelin-check
out=$(mktemp -d)
# Sets up the prefix once and waits until that is finished; one server
# then stays up for all the runs.
"$wine" "$exe" --version >/dev/null 2>&1 || true
"$wineserver" -w
"$wineserver" -p 60
trap 'rm -rf "$out"; "$wineserver" -k 2>/dev/null || true' EXIT
files=0 differ=0
for f in tests/data/*.sch tests/fuzz/corpus/* tests/fuzz/shape-corpus/*; do
    set +e
    "$linux" --print "$f" >"$out/linux" 2>/dev/null; a=$?
    "$wine" "$exe" --print "$f" >"$out/windows" 2>"$out/windows-err"; b=$?
    set -e
    files=$((files + 1))
    if [[ $a -ne $b ]] || ! cmp -s "$out/linux" "$out/windows"; then
        echo "differs: $f (exit $a on Linux, $b on Windows)"
        cat "$out/windows-err"
        differ=$((differ + 1))
    fi
done
echo "$files files, $differ differ"
[[ $differ -eq 0 ]]
