#!/usr/bin/env bash
# Builds the release preset and runs the game host on content/. Options go to varrow (see --help).
#
# Without --input or --scene (and outside a window, where the player's mouse plays) the sample game's
# road plays: starts of the game over one fresh temporary data folder, each from the boot scene.
#  1. Boot, the launcher's sign-in, then the first main level, the sample level, with its road script
#     (content/input/SampleRoad.json, counted from the level's first frame: the title card's continue,
#     the sample script's steps, the mandala the exit shows drawn after one early lift, its preview
#     from the level-complete screen, the end card's continue): the checkpoint is committed
#     and the level played to its end; back to the front end through the loading scene's cloud fetch
#     and merge, the one-scene level, then the three-scene level, left (focus lost, then quit) in its
#     second scene; each road level opens with its title card, the one-scene level closes with its end
#     card, and the script's later taps continue them.
#  2. Boot again: the first two levels are completed, so the front end comes in and resumes the
#     three-scene level at its second scene with the stored checkpoint; it is played to its end
#     (content/input/SampleRoadResume.json, counted from that scene's first frame: the continues of
#     its title card and of its last scene's end card).
#  3. The sample scene alone (--scene) over a resume file cut short: found damaged, reported and
#     deleted, and the level starts from its beginning.
#  4. Boot into the sample level on Android (--start-scene Sample --platform android, the script
#     content/input/PhotoMode.json): the pause menu's camera button opens photo mode, a pan, a pinch,
#     the square frame, a capture written as screenshot.png, a share answered with success, and back.
#  5. Boot into the front end over the road's progress (--start-scene FrontEnd, the script
#     content/input/Settings.json): the settings screen opens, the language panel switches to French and
#     back to the main panel (the language change posted), the credits open (their visit posted) and go
#     through their three pages, and the reset confirmation resets the progress: the first scene of the
#     first level loads through the loading scene.
#  6. Boot on a fresh data folder of its own, with the front end left to the script (the preference
#     SampleFrontEndAutoPlay=0; content/input/LevelSelect.json, counted from the sample level's first
#     frame): the sample level played through, its mandala drawn, then the level select, which completes
#     L1 (its coin showing the mandala), scrolls its wheel to L2 and unlocks it; L2 tapped, quit from its
#     pause menu, tapped again and resumed from the resume menu.
# With --input, --scene or --start-scene, one run, as the options say; --data DIR plays one start on
# DIR, so two such runs show the resume across real process restarts. --scene FrontEnd without --input
# starts at the front end, past boot, with the road script counted from the sample level: the front end
# plays every main level not yet complete, comes back after each, and ends the run when all are complete.
# --start-scene NAME without --input plays content/input/NAME.json when there is one (FrontEnd: the
# menus' cross-sell screen opened, a link clicked, the screen closed, then the sample level's title card).
# --play-through runs the progress integration test over every main level (on a fresh temporary data
# folder unless --data is given) and prints the per-chunk frame rates it uploads.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    # The comment block at the top, up to the first line of code.
    awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
    echo
}

has_input=false
given_input=false
front_end=false
start_scene=""
previous=""
for arg in "$@"; do
  [[ "$arg" == "--input" || "$arg" == "--window" || "$arg" == "--scene" || "$arg" == "--data" ||
     "$arg" == "--start-scene" ]] && has_input=true
  # In a window the player's mouse plays, so it gets no script either.
  [[ "$arg" == "--input" || "$arg" == "--window" ]] && given_input=true
  [[ "$previous" == "--scene" && ("$arg" == "FrontEnd" || "$arg" == "scenes/FrontEnd.json") ]] && front_end=true
  [[ "$previous" == "--start-scene" ]] && start_scene="$arg"
  previous="$arg"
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
if [[ "$front_end" == true && "$given_input" == false ]]; then
  # The options given come last, so a --frames or --data of the caller's wins.
  exec "${varrow[@]}" --input "$PWD/content/input/SampleRoad.json" --input-scene Sample --frames 6000 "$@"
fi
# A start scene with a script of its own name (content/input/ChinaLogin.json) plays it, unless the
# caller gave one.
if [[ -n "$start_scene" && "$given_input" == false && -f "content/input/$start_scene.json" ]]; then
  exec "${varrow[@]}" --input "$PWD/content/input/$start_scene.json" "$@"
fi
play_through=false
play_data=false
for arg in "$@"; do
  [[ "$arg" == "--play-through" ]] && play_through=true
  [[ "$arg" == "--data" ]] && play_data=true
done
if [[ "$play_through" == true ]]; then
  if [[ "$play_data" == true ]]; then
    exec "${varrow[@]}" "$@"
  fi
  # The test deletes the saves in its data folder: never the player's own.
  data=$(mktemp -d)
  trap 'rm -rf "$data" "$data-service" "$data-gallery"' EXIT
  "${varrow[@]}" --data "$data" "$@"
  exit
fi
if [[ "$has_input" == true ]]; then
  exec "${varrow[@]}" "$@"
fi

data=$(mktemp -d)
trap 'rm -rf "$data" "$data-service"' EXIT
echo "== start 1: boot, the sample level, the one-scene level, the three-scene level left in its second scene"
"${varrow[@]}" "$@" --data "$data" --input "$PWD/content/input/SampleRoad.json" --input-scene Sample \
  --quit-in-scene ThreeScenesB --frames 4000
echo "== start 2: boot, the three-scene level resumed at its second scene and completed"
"${varrow[@]}" "$@" --data "$data" --input "$PWD/content/input/SampleRoadResume.json" \
  --input-scene ThreeScenesB --frames 1200
echo "== start 3: the sample scene alone over a resume file cut short"
resume="$data/persistent/SaveResume_scenes_Sample.json.json"
"${varrow[@]}" "$@" --data "$data-sample" --scene scenes/Sample.json --input "$PWD/content/input/Sample.json" \
  --frames 1000 >/dev/null
head -c 120 "$data-sample/persistent/SaveResume_scenes_Sample.json.json" >"$resume"
rm -rf "$data-sample" "$data-sample-service"
"${varrow[@]}" "$@" --data "$data" --scene scenes/Sample.json --frames 60
echo "== start 4: boot into the sample level on Android: photo mode from the pause menu, a capture shared"
"${varrow[@]}" "$@" --data "$data-photo" --start-scene Sample --platform android \
  --input "$PWD/content/input/PhotoMode.json" --frames 900
rm -rf "$data-photo" "$data-photo-service" "$data-photo-gallery"
echo "== start 5: the front end's settings: French, the credits, then the progress reset to the first level"
"${varrow[@]}" "$@" --data "$data" --start-scene FrontEnd --input "$PWD/content/input/Settings.json" --frames 1400
echo "== start 6: the level select: L1 completed, the wheel on to L2, L2 quit and resumed from the resume menu"
"${varrow[@]}" "$@" --data "$data-select" --input "$PWD/content/input/LevelSelect.json" --input-scene Sample \
  --pref SampleFrontEndAutoPlay=0 --frames 3100
rm -rf "$data-select" "$data-select-service"
