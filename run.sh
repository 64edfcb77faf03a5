#!/usr/bin/env bash
# Builds the release preset and runs the game host on content/. Options go to varrow (see --help).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varrow_install_deps
cmake --preset release >/dev/null
cmake --build --preset release --target varrow -j "$(nproc)" >/dev/null
exec ./build/release/app/varrow --content "$PWD/content" "$@"
