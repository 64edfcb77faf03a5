#!/usr/bin/env bash
# CI's fuzz step: builds the fuzz preset's campaign programs for the listed targets and runs each for a
# bounded time from its committed corpus. Any finding fails the step; the failing input is printed to the
# log (base64) and kept in build/fuzz/work/<target>-findings.
#   fuzz/ci.sh                      the readers of stored progress, stores, preferences, account folders
#                                   and save files, 30 s each
#   VARROW_FUZZ_SECONDS=60 VARROW_FUZZ_TARGETS="png csv" fuzz/ci.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
varrow_install_deps fuzz
targets=${VARROW_FUZZ_TARGETS:-"progress_json progress_merge key_value_store cloud_preferences account_folder save_file hub_response service_answer access_event"}
seconds=${VARROW_FUZZ_SECONDS:-30}
start=$(date +%s)
if [ ! -f build/fuzz/CMakeCache.txt ]; then cmake --preset fuzz; fi
programs=()
for target in $targets; do programs+=("fuzz_$target"); done
cmake --build --preset fuzz -j "${VARROW_JOBS:-8}" --target "${programs[@]}"
built=$(date +%s)
failed=()
mkdir -p build/fuzz/work
for target in $targets; do
    findings=build/fuzz/work/$target-findings
    rm -rf "build/fuzz/work/$target" "$findings"
    echo "== fuzz $target for ${seconds}s"
    if ! fuzz/campaign.sh "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -detect_leaks=0 \
        >"build/fuzz/work/$target.log" 2>&1; then
        failed+=("$target")
        tail -n 60 "build/fuzz/work/$target.log"
        for input in "$findings"/*; do
            [ -f "$input" ] || continue
            echo "-- failing input $input ($(stat -c %s "$input") bytes), base64:"
            base64 -w 100 "$input"
        done
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
        "build/fuzz/work/$target.log" | sed "s/^/$target /" || true
done
end=$(date +%s)
echo "fuzz step: build $((built - start)) s, campaigns $((end - built)) s"
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz findings in: ${failed[*]}"
    exit 1
fi
