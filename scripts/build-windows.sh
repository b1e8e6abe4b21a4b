#!/usr/bin/env bash
# Cross-builds Sorbelin for 64-bit Windows on Debian 12 with mingw-w64 into
# build-win/: the editor sorbelin.exe on the Win32 backend, sorbelin-check.exe
# and the tests that run under Wine (scripts/test-windows.sh). TinyXML is
# built from Debian's own source package of it (fetched here, with Debian's
# patches; never kept in the repository), GoogleTest from the sources that
# libgtest-dev installs. Writes dist/sorbelin-VERSION-win64.zip. Installs
# what is missing (as root or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
need=()
for p in g++-mingw-w64-x86-64-posix wine64 dpkg-dev cmake ninja-build libgtest-dev xvfb; do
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
cmake --build build-win

# The zip: both programs (statically linked, no DLLs), the README and the
# licence notes of what is linked into them.
version=$(sed -n 's/^project(Sorbelin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=sorbelin-$version-win64
stage=build-win/stage/$name
rm -rf build-win/stage && mkdir -p "$stage/licences" dist
cp build-win/sorbelin.exe build-win/tools/sorbelin-check.exe README.md "$stage/"
cp "$src/debian/copyright" "$stage/licences/tinyxml.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime-libraries.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/mingw-w64-runtime.txt"
cat >"$stage/licences/README.txt" <<'NOTE'
Linked into sorbelin.exe and sorbelin-check.exe:
- TinyXML 2.6.2 with Debian's patches (zlib licence): tinyxml.txt
- the GCC runtime libraries libstdc++ and libgcc (GPL 3 with the GCC
  Runtime Library Exception): gcc-runtime-libraries.txt
- the mingw-w64 runtime and winpthreads (ZPL, MIT and others):
  mingw-w64-runtime.txt
NOTE
rm -f "dist/$name.zip"
(cd build-win/stage && cmake -E tar cf "../../dist/$name.zip" --format=zip "$name")
echo "built dist/$name.zip"
