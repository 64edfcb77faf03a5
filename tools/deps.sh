#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, when any is missing.
# Sourced by test.sh and run.sh.
VARROW_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                 nlohmann-json3-dev libpng-dev zlib1g-dev libcurl4-openssl-dev clang-format
                 libfreetype-dev libfontconfig-dev fonts-dejavu-core libsdl2-dev
                 libboost-graph-dev)
# The fuzz and fuzz-coverage presets only: clang with libFuzzer and its sanitizer runtimes, llvm-cov.
VARROW_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)

# With "fuzz", the fuzz presets' packages too.
varrow_install_deps() {
    local wanted=("${VARROW_PACKAGES[@]}")
    if [ "${1:-}" = fuzz ]; then wanted+=("${VARROW_FUZZ_PACKAGES[@]}"); fi
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local line="apt-get install -y --no-install-recommends ${wanted[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}"
        echo "Run as root: apt-get update && $line"
        exit 1
    fi
    echo "$line"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $line
}
# The development uploads (platform/http): the device digest.
VARROW_PACKAGES+=(libssl-dev)
