#!/usr/bin/env bash
# Runs one target's campaign from the repository root: new inputs go to build/fuzz/work/<target>, crashes
# and the log to build/fuzz/work/<target>-findings. Extra arguments go to libFuzzer.
#   fuzz/campaign.sh scene_file -runs=10000000
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
shift
extra=""
case "$target" in
    png) dict=fuzz/png.dict; max_len=8192; extra="-rss_limit_mb=4096 -malloc_limit_mb=512" ;;  # an 8 KB file may hold 270 MB of pixels
    csv) dict=""; max_len=4096 ;;
    resume_file) dict=fuzz/resume_file.dict; max_len=4096 ;;
    scene_file) dict=fuzz/varrow.dict; max_len=16384 ;;  # room for the sample level
    progress_json | progress_merge | key_value_store | cloud_preferences | account_folder | save_file | hub_response | service_answer | access_event)
        dict=fuzz/$target.dict; max_len=4096 ;;
    *) dict=fuzz/varrow.dict; max_len=4096 ;;
esac
# Shallower allocation stacks and a smaller quarantine: most of a campaign's time is the sanitizer's own
# bookkeeping otherwise. Reproduce a finding without them for full stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=8:quarantine_size_mb=64}
work=build/fuzz/work/$target
findings=build/fuzz/work/$target-findings
mkdir -p "$work" "$findings"
exec ./build/fuzz/fuzz/fuzz_"$target" "$work" "fuzz/corpus/$target" ${dict:+-dict=$dict} -max_len="$max_len" \
    -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1 $extra "$@"
