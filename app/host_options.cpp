#include "app/host_options.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace app {
namespace {

bool ParseInt(std::string_view text, int& out, int minimum) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
    out = value;
    return true;
}

std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/varrow";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/varrow";
    return "varrow-data";
}

}  // namespace

std::string HostUsage() {
    return "usage: varrow [options]\n"
           "Runs the scene headless (or in a window) and prints what happens on its walkable graph: taps "
           "and\n"
           "the faces they choose, the walkers' paths, links made and broken, the tap ping.\n"
           "  --content DIR      the game's content folder (default: content)\n"
           "  --data DIR         where saves and preferences go (default: $XDG_DATA_HOME/varrow)\n"
           "  --scene NAME       scene to start with (default: the first of the build list)\n"
           "  --frames N         frames to run (default: 1000 headless; a window runs until closed)\n"
           "  --frame-time S     seconds each frame simulates (default: 1/60)\n"
           "  --input FILE       input script (JSON list of timed touches, pointer and key events)\n"
           "  --input-scene NAME the input script's frames count from the first frame scene NAME is active\n"
           "                     in (default: from the run's first frame)\n"
           "  --quit-in-scene NAME  end the run in the 30th frame of the first visit to scene NAME, losing\n"
           "                     focus before the quit\n"
           "  --frames-out DIR   write rendered frames there as PNG\n"
           "  --every N          with --frames-out, write every Nth frame (default: 1)\n"
           "  --audio-trace FILE write the audio middleware's calls there\n"
           "  --window           play in a window, in real time: the left mouse button is the finger,\n"
           "                     Escape or closing the window quits (needs a display)\n"
           "  --platform NAME    desktop (default) or android: on android the subscription service's SDK\n"
           "                     layer starts over the simulated service instead of its no-op APIs, the\n"
           "                     shared package's plugins answer, and the report lists their calls\n"
           "  --service-data DIR the simulated subscription service's player blobs, apart from the game's\n"
           "                     data (default: the data folder's name + \"-service\")\n"
           "  --pref KEY=VALUE   set a global integer preference before boot, for this run only\n"
           "                     (e.g. Varrow_NavShowScreenZones=1); may be given more than once\n"
           "  --perf-run         the automated performance run: draws every frame (writing none unless\n"
           "                     --frames-out is given), waits 5 s, then for each scene of the level map\n"
           "                     after the front end loads it, waits 5 s and records 5 s of frame times;\n"
           "                     prints the summary and the text log and exits. Frames that are not\n"
           "                     drawn have no GPU time and are not recorded. Headless, real time is the\n"
           "                     simulated clock: the frame times are measured, the frame-rate windows\n"
           "                     read the simulated rate. Without a level map in the first scene, the\n"
           "                     build list stands in for one (its first scene as the front end)\n"
           "  --switch-player FRAME  with --platform android, the simulated service hands access to a\n"
           "                     second player (\"player-2\", French) at that frame, mid-run\n"
           "  --help             this text\n";
}

bool ParseHostOptions(const std::vector<std::string_view>& args, HostOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) {
                error = "option " + std::string(arg) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--content") {
            if (!value(v)) return false;
            options.content = v;
        } else if (arg == "--data") {
            if (!value(v)) return false;
            options.data = v;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            options.scene = v;
        } else if (arg == "--frames") {
            if (!value(v) || !ParseInt(v, options.frames, 0)) {
                error = "--frames needs a count of 0 or more";
                return false;
            }
            options.framesGiven = true;
        } else if (arg == "--every") {
            if (!value(v) || !ParseInt(v, options.every, 1)) {
                error = "--every needs a count of 1 or more";
                return false;
            }
        } else if (arg == "--frame-time") {
            if (!value(v)) return false;
            char* end = nullptr;
            const std::string text(v);
            const float seconds = std::strtof(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(seconds > 0.0f) || seconds > 1.0f) {
                error = "--frame-time needs seconds between 0 and 1";
                return false;
            }
            options.frameTime = seconds;
        } else if (arg == "--input") {
            if (!value(v)) return false;
            options.input = v;
        } else if (arg == "--input-scene") {
            if (!value(v)) return false;
            options.inputScene = v;
        } else if (arg == "--quit-in-scene") {
            if (!value(v)) return false;
            options.quitInScene = v;
        } else if (arg == "--frames-out") {
            if (!value(v)) return false;
            options.framesOut = v;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--perf-run") {
            options.perfRun = true;
        } else if (arg == "--audio-trace") {
            if (!value(v)) return false;
            options.audioTrace = v;
        } else if (arg == "--platform") {
            if (!value(v)) return false;
            if (v != "android" && v != "desktop") {
                error = "--platform needs android or desktop";
                return false;
            }
            options.android = v == "android";
        } else if (arg == "--pref") {
            if (!value(v)) return false;
            const std::size_t equals = v.find('=');
            int number = 0;
            if (equals == std::string_view::npos || equals == 0 ||
                !ParseInt(v.substr(equals + 1), number, std::numeric_limits<int>::min())) {
                error = "--pref needs KEY=VALUE with an integer value";
                return false;
            }
            options.prefs.emplace_back(std::string(v.substr(0, equals)), number);
        } else if (arg == "--service-data") {
            if (!value(v)) return false;
            options.serviceData = v;
        } else if (arg == "--switch-player") {
            if (!value(v) || !ParseInt(v, options.switchPlayerAt, 0)) {
                error = "--switch-player needs a frame of 0 or more";
                return false;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    if (options.switchPlayerAt >= 0 && !options.android) {
        error = "--switch-player needs --platform android (only the simulated service switches players)";
        return false;
    }
    if (options.data.empty()) options.data = DefaultDataFolder();
    return true;
}

}  // namespace app
