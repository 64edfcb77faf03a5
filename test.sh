#!/usr/bin/env bash
# Builds the dev preset (Debug, ASan + UBSan, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varrow_install_deps
# ./test.sh tsan: the ThreadSanitizer preset instead, which builds and runs the tests labelled "threads"
# (the libraries whose work crosses threads); any report fails its test.
if [ "${1:-}" = "tsan" ]; then
    cmake --preset tsan
    cmake --build --preset tsan -j "$(nproc)"
    ctest --preset tsan -j "$(nproc)"
    exit 0
fi
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
