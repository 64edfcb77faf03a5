#!/usr/bin/env bash
# Builds one target with the fuzz preset and runs a campaign of RUNS inputs (default 10 million) on it:
#   fuzz/run.sh resume_file [RUNS] [libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
varrow_install_deps fuzz
target=$1
runs=${2:-10000000}
shift $(($# < 2 ? $# : 2))
if [ ! -f build/fuzz/CMakeCache.txt ]; then cmake --preset fuzz; fi
cmake --build --preset fuzz -j "${VARROW_JOBS:-3}" --target fuzz_"$target"
exec fuzz/campaign.sh "$target" -runs="$runs" "$@"
