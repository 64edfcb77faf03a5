#pragma once
// The host's run: boots the content, loads the first scene, plays the input script frame by frame
// (headless, or in real time in a window that also takes the player's mouse), optionally writes
// frames, and reports what happened on the walkable graph.

#include <cstdio>
#include <functional>

#include "app/host_options.h"

namespace app {

/// The player the simulated subscription service signs in on an Android run (until a scripted switch).
inline constexpr const char* kSimulatedPlayerId = "player-1";

/// Every type scenes may name: the engine's, the game's and the sample level's stand-ins. Once per
/// type registry; repeated calls do nothing. Also clears the title-card request: the host opens its
/// scene directly, not as a level start.
void RegisterHostTypes();

/// A run that starts past the boot scene has no boot to make the persistent services: the callback hub,
/// the gaming network (with the cloud service), the analytics facade, the play-time tracker and the
/// progress service stand in for them on "GlobalComponents", in boot's order. Then, as after the
/// launcher's sign-in, the analytics session starts for the device's player and the progress stored in
/// the data folder is loaded. Call once the resource root and the data folder are set.
void AddStandInServices();

/// A run that starts past the boot scene plays that one scene: its game flow service's level map is set
/// aside, so that the level's end stays in the scene (and its resume file stays) rather than leading on
/// to the front end. The level map's front end keeps its map: from there the levels play as from boot.
/// Call once the scene is loaded.
void PlayOneScene();

/// Called after every frame the host runs, with the frame's index and whether it was drawn; tests
/// read the engine's state there (the determinism hash does).
using FrameObserver = std::function<void(int frame, bool drawn)>;

/// Runs the host as the options say, writing its report to `out`. Returns the process exit code.
int RunHost(const HostOptions& options, std::FILE* out, const FrameObserver& observer = {});

}  // namespace app
