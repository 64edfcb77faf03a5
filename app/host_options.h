#pragma once
// Command-line options of the varrow host.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/rect.h"

namespace app {

struct HostOptions {
    std::string content = "content";
    std::string data;   ///< default: $XDG_DATA_HOME/varrow or ~/.local/share/varrow
    std::string scene;  ///< default: the first scene of the build list
    int frames = 1000;
    bool framesGiven = false;  ///< --frames was on the command line (a window otherwise runs until closed)
    float frameTime = 1.0f / 60.0f;
    std::string input;
    /// When set, the input script's frame 0 is the first frame the scene of this name is active in
    /// (before, the script plays nothing); otherwise the run's first frame.
    std::string inputScene;
    /// When set, the run ends in the 30th frame of the first visit to the scene of this name, with a
    /// focus loss before the quit, as a player leaving the app there.
    std::string quitInScene;
    std::string framesOut;
    int every = 1;
    std::string audioTrace;
    bool window = false;
    bool android = false;     ///< run as the Android build: the SDK layer bridges to the simulated service
    std::string serviceData;  ///< the simulated subscription service's own folder; default: beside data
    /// How the Android device stand-in answers the dialogs the game opens (--answer-prompts): empty
    /// leaves them open, "confirm" or "cancel" presses that button in the frame after a dialog opens.
    std::string answerPrompts;
    /// The automated performance run: every frame drawn, one timed section per scene of the level map
    /// after the front end, the summary and the text log printed at the end.
    bool perfRun = false;
    bool help = false;
    /// Global integer preferences (--pref KEY=VALUE), written in order before boot.
    std::vector<std::pair<std::string, int>> prefs;
    /// The device's screen in pixels (--screen-size WxH); 0 keeps the engine's default phone screen.
    int screenWidth = 0;
    int screenHeight = 0;
    /// The device's safe area in pixels from the bottom-left (--safe-area X,Y,W,H); unset, the whole
    /// screen.
    std::optional<engine::Rect> safeArea;
    /// Display cut-outs in pixels from the bottom-left (--cutout X,Y,W,H, once per cut-out), in order.
    std::vector<engine::Rect> cutouts;
    /// The display's modes in pixels (--display-modes WxH,WxH,...), in order; empty: one mode, the
    /// screen's size (the engine's default phone screen without --screen-size).
    std::vector<std::pair<int, int>> displayModes;
    /// The game's answer to orientation queries (--orientation landscape): false keeps the shipped
    /// portrait answer; true answers landscape, as a pointer device's build, so landscape-only UI shows.
    bool landscape = false;
    /// When set, the run boots as the game does and, once boot hands over to the first scene, goes to
    /// this scene (name or build-list path) through the loading scene instead; the input script counts
    /// from its first frame unless --input-scene says otherwise. Excludes --scene.
    std::string startScene;
    /// On Android, the frame at which the simulated service hands access to a second player; -1: never.
    int switchPlayerAt = -1;
    /// The automated play-through (--play-through): the host runs the progress integration test over
    /// every main level from the core scene with a performance job, serves its uploads on loopback and
    /// prints them; the exit code says whether the test passed. Needs --data: the test deletes the saves.
    bool playThrough = false;
    /// With the play-through, the main levels to play by name (tests: a short level map); empty: all.
    std::vector<std::string> playThroughLevels;
    /// With the play-through, the game-time seconds each scene plays before the test ends it.
    float playThroughWarming = 4.0f;
};

/// False with a message for an unknown option or a bad value.
bool ParseHostOptions(const std::vector<std::string_view>& args, HostOptions& options, std::string& error);
std::string HostUsage();

/// Gives the engine's screen the size, display modes, safe area and cut-outs the options name; what
/// they leave out keeps its value.
void ApplyScreenOptions(const HostOptions& options);

}  // namespace app
