#pragma once
// The host's run: boots the content, loads the first scene, plays the input script frame by frame
// (headless, or in real time in a window that also takes the player's mouse), optionally writes
// frames, and reports what happened on the walkable graph.

#include <cstdio>
#include <functional>

#include "app/host_options.h"

namespace app {

/// Every type scenes may name: the engine's, the game's and the sample level's stand-ins. Once per
/// type registry; repeated calls do nothing. Also clears the title-card request: the host opens its
/// scene directly, not as a level start.
void RegisterHostTypes();

/// Called after every frame the host runs, with the frame's index and whether it was drawn; tests
/// read the engine's state there (the determinism hash does).
using FrameObserver = std::function<void(int frame, bool drawn)>;

/// Runs the host as the options say, writing its report to `out`. Returns the process exit code.
int RunHost(const HostOptions& options, std::FILE* out, const FrameObserver& observer = {});

}  // namespace app
