#!/usr/bin/env bash
# Cross-builds sorbelin-check.exe for 64-bit Windows on Debian 12 with
# mingw-w64 into build-win/, with TinyXML built from Debian's own source
# package of it (fetched here, with Debian's patches; never kept in the
# repository). Installs what is missing (as root or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
need=()
for p in g++-mingw-w64-x86-64-posix wine64 dpkg-dev cmake ninja-build; do
    [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] || need+=("$p")
done
if [[ ${#need[@]} -gt 0 ]]; then
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# Debian's TinyXML source, from a source list of this script's own (a fresh
# machine has none); the system's own lists are left as they are.
src=build-win/tinyxml-src
if [[ ! -f $src/tinyxmlparser.cpp ]]; then
    work=build-win/apt
    mkdir -p "$work/lists/partial" "$work/parts"
    cat >"$work/parts/sorbelin-src.sources" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
    apt=(apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$PWD/$work/parts"
         -o Dir::State::Lists="$PWD/$work/lists" -o APT::Sandbox::User=root)
    "${apt[@]}" update -qq
    rm -rf "$src" && mkdir -p build-win/fetch
    (cd build-win/fetch && "${apt[@]}" source -qq tinyxml >/dev/null)
    mv build-win/fetch/tinyxml-*/ "$src"
    rm -rf build-win/fetch
fi

cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DSORBELIN_GUI=ON -DSORBELIN_TESTS=ON -DSORBELIN_BENCH=OFF -DSORBELIN_TINYXML_SOURCE="$PWD/$src" >/dev/null
cmake --build build-win --target sorbelin sorbelin-check
echo "built build-win/tools/sorbelin-check.exe"
