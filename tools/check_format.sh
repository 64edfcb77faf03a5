#!/usr/bin/env bash
# Fails, listing the files, when any tracked C++ file differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r file; do
    clang-format --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted (run: clang-format -i <file>):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "format: every C++ file matches .clang-format"
