#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for f in bin/sorbelin bin/sorbelin-check \
         share/applications/sorbelin.desktop \
         share/mime/packages/sorbelin-schedule.xml \
         share/icons/hicolor/16x16/apps/sorbelin.png \
         share/icons/hicolor/32x32/apps/sorbelin.png \
         share/icons/hicolor/48x48/apps/sorbelin.png \
         share/icons/hicolor/48x48/mimetypes/application-x-sorbelin-schedule.png; do
    [[ -e "$prefix/$f" ]] || { echo "missing: $f"; exit 1; }
done
grep -q '^MimeType=application/x-sorbelin-schedule;$' "$prefix/share/applications/sorbelin.desktop"
grep -q '<glob pattern="\*.sch"/>' "$prefix/share/mime/packages/sorbelin-schedule.xml"
"$prefix/bin/sorbelin-check" --version
