#!/usr/bin/env bash
# Builds the dev preset (Debug, ASan + UBSan, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varrow_install_deps
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
