#!/usr/bin/env bash
# Builds the release preset and runs the game host on content/. Options go to varrow (see --help).
#
# Without --input (and outside a window, where the player's mouse plays) the sample level's
# checkpoint road plays: three runs of the sample scene over one fresh temporary data folder.
#  1. content/input/Sample.json: the switch is tapped with the walker beside it and the lift at its
#     far end, the checkpoint is committed, and the level is played on to its end; quitting writes
#     the resume file, which the report prints.
#  2. content/input/SampleResume.json: the scene starts again from that file (the report prints what
#     was replayed and the restored state) and the second walker leaves through the door pair.
#  3. No script: a copy of the first run's file cut short is found damaged, reported and deleted, and
#     the level starts from its beginning.
# With --input, one run of that script, as the options say.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
    echo
}

has_input=false
for arg in "$@"; do
  [[ "$arg" == "--input" || "$arg" == "--window" ]] && has_input=true
  if [[ "$arg" == "--help" || "$arg" == "-h" ]]; then
    usage
    has_input=true
  fi
done

source tools/deps.sh
varrow_install_deps
cmake --preset release >/dev/null
cmake --build --preset release --target varrow -j "$(nproc)" >/dev/null
varrow=(./build/release/app/varrow --content "$PWD/content")
if [[ "$has_input" == true ]]; then
  exec "${varrow[@]}" "$@"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
resume="$data/persistent/SaveResume_scenes_Sample.json.json"
echo "== run 1: the checkpoint, then on to the level's end"
"${varrow[@]}" "$@" --data "$data" --input "$PWD/content/input/Sample.json" --frames 1000
cp "$resume" "$data/first-run.json"
echo "== run 2: resumed at the checkpoint"
"${varrow[@]}" "$@" --data "$data" --input "$PWD/content/input/SampleResume.json" --frames 400
echo "== run 3: the first run's file cut short"
head -c 120 "$data/first-run.json" >"$resume"
"${varrow[@]}" "$@" --data "$data" --frames 60
