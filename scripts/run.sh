#!/usr/bin/env bash
# Installs what is missing, builds Sorbelin and starts the editor.
# Arguments are passed to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
exec ./build/sorbelin "$@"
