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
files=0 differ=0 relaunched=0
for f in tests/data/*.sch tests/fuzz/corpus/* tests/fuzz/shape-corpus/*; do
    set +e
    "$linux" --print "$f" >"$out/linux" 2>/dev/null; a=$?
    for attempt in 1 2 3; do
        "$wine" "$exe" --print "$f" >"$out/windows" 2>"$out/windows-err"; b=$?
        # --print ends with 0 or 2, and says why on 2. Status 1 with no
        # output at all is Wine failing to start the program (seen now and
        # then on a machine under load): that run is started again.
        [[ $b -eq 1 && ! -s "$out/windows" && ! -s "$out/windows-err" ]] || break
        relaunched=$((relaunched + 1))
    done
    set -e
    files=$((files + 1))
    if [[ $a -ne $b ]] || ! cmp -s "$out/linux" "$out/windows"; then
        echo "differs: $f (exit $a on Linux, $b on Windows)"
        cat "$out/windows-err"
        differ=$((differ + 1))
    fi
done
echo "$files files, $differ differ ($relaunched runs Wine did not start were started again)"
[[ $differ -eq 0 ]]
