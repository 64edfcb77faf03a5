#!/usr/bin/env bash
# Builds the release preset and runs the game host on content/. Options go to varrow (see --help);
# without --input, the sample level's input script plays, except in a window (--window), where the
# player's mouse does.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varrow_install_deps
cmake --preset release >/dev/null
cmake --build --preset release --target varrow -j "$(nproc)" >/dev/null
args=("$@")
has_input=false
for arg in "$@"; do
  [[ "$arg" == "--input" || "$arg" == "--window" ]] && has_input=true
done
if [[ "$has_input" == false ]]; then
  args+=(--input "$PWD/content/input/Sample.json")
fi
exec ./build/release/app/varrow --content "$PWD/content" "${args[@]}"
