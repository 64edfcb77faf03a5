/*
 * Turns the command line into a filled HostOptions and pushes the screen part of it into the
 * engine. Parsing makes one pass over the arguments, storing each value as it is read, and then
 * checks the rules that span several options, so the order of options on the command line does not
 * matter to those rules. The first problem ends parsing with a message in the error string. The
 * screen settings are applied separately by ApplyScreenOptions, which expects options that have
 * already passed the parser, as it checks no rectangle against the screen itself.
 */
#include "app/host_options.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/core/screen.h"

namespace app {
namespace {

// Succeeds when the whole text is one decimal integer of at least the minimum; on failure the
// output keeps its old value. Empty text, a leading space or plus sign, and a number too large for
// int all fail.
bool ParseInt(std::string_view text, int& out, int minimum) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: for "30x" the conversion yields 30 but stops at
    // the x, so the text is refused.
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
    out = value;
    return true;
}

// An environment variable that is set but empty counts as unset, since it would otherwise give a
// path at the file system's root such as "/varrow". With neither variable the folder is relative
// to the working directory.
std::string DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/varrow";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/varrow";
    return "varrow-data";
}

/// "X,Y,W,H" in whole pixels: a corner at 0 or more and a size of at least one pixel.
bool ParsePixelRect(std::string_view text, engine::Rect& out) {
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must each end at a comma and the fourth takes all that is left.
        // For "0,40,1080,1800,5" the last piece is "1800,5", which ParseInt refuses, so a fifth
        // number is an error.
        const std::size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        // The first two values are the corner, which may be 0; the last two are the size, which
        // must be at least 1.
        if (!ParseInt(text.substr(0, comma), values[i], i < 2 ? 0 : 1)) return false;
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    // The rectangle is written after all four numbers have passed, so a failed parse leaves the
    // caller's value alone.
    out = engine::Rect(static_cast<float>(values[0]), static_cast<float>(values[1]),
                       static_cast<float>(values[2]), static_cast<float>(values[3]));
    return true;
}

// Tests just the far edges, because ParsePixelRect has already refused a negative corner. Touching
// the edge counts as inside: 0,0,1080,1920 fits a 1080x1920 screen.
bool InsideScreen(const engine::Rect& rect, int width, int height) {
    return rect.xMax() <= static_cast<float>(width) && rect.yMax() <= static_cast<float>(height);
}

}  // namespace

std::string HostUsage() {
    // The text repeats values that live elsewhere, so change them together: the 30th frame is
    // kQuitFrameInScene, "player-1" is kSimulatedPlayerId, and the "-service" suffix is added in
    // RunHost.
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
           "                     shared package's plugins answer, and the report lists their calls;\n"
           "                     the service's player (\"player-1\") has the profile language es-419\n"
           "  --answer-prompts confirm|cancel  on android, the device answers each dialog the game opens\n"
           "                     (the exit prompt) with that button in the frame after it opens\n"
           "                     (default: dialogs stay open)\n"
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
           "  --screen-size WxH  the device's screen in pixels, e.g. 2400x1080 (default: 1080x1920)\n"
           "  --safe-area X,Y,W,H  the device's safe area in pixels from the bottom-left corner, inside\n"
           "                     the screen (default: the whole screen)\n"
           "  --cutout X,Y,W,H   a display cut-out in pixels from the bottom-left corner, inside the\n"
           "                     screen; may be given more than once (default: none)\n"
           "  --display-modes WxH,WxH,...  the display's modes in pixels, in order, as the graphics\n"
           "                     settings list them (default: one mode, the screen's size)\n"
           "  --orientation portrait|landscape  the game's answer to its orientation queries: portrait\n"
           "                     (default, as the game ships) or landscape, as a pointer device's build\n"
           "                     (its landscape-only UI shows: the settings' graphics drop-downs, the quit\n"
           "                     button); pair it with a --screen-size such as 1920x1080\n"
           "  --start-scene NAME boot as the game does (its services and flow), then start at scene NAME\n"
           "                     through the loading scene instead of the front end; the input script\n"
           "                     counts from NAME's first frame unless --input-scene is given. Unlike\n"
           "                     --scene, which plays one scene alone\n"
           "  --switch-player FRAME  with --platform android, the simulated service hands access to a\n"
           "                     second player (\"player-2\", French) at that frame, mid-run\n"
           "  --play-through     the automated play-through: from the core scene the progress test resets\n"
           "                     progress and plays every scene of every main level from the front end, a\n"
           "                     performance job timing each gameplay frame (wall clock) per chunk; its\n"
           "                     uploads go to a loopback server of the host's own and each CSV received\n"
           "                     (one average frame rate per chunk of a level) is printed. Exit code 0\n"
           "                     once the test passed, 1 when the road stalls (30 s of game time past a\n"
           "                     scene's warm-up) or the frames run out. Needs --data DIR: the test\n"
           "                     deletes the saves in it\n"
           "  --help             this text\n";
}

// Expects the arguments without the program name, as the first element is already read as an
// option. When it returns false, the options read before the problem stay stored, so the caller
// should not run with them. For an option given twice the later value replaces the earlier one,
// except --pref and --cutout, which add up.
bool ParseHostOptions(const std::vector<std::string_view>& args, HostOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Takes the next argument and moves the loop index past it, so the value is not then read
        // as an option. It is taken whatever it looks like: in "--frames -5" the -5 reaches the
        // range check.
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
            // Parsing goes on after this, so a bad option later on the line still makes the call
            // fail.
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
            // A missing value fails here too, and the message below replaces the general one set
            // by the lambda.
            if (!value(v) || !ParseInt(v, options.frames, 0)) {
                error = "--frames needs a count of 0 or more";
                return false;
            }
            // Records that the count was asked for. Without it, RunHost lets a window run until
            // closed and gives the performance run and the play-through their own long limit.
            options.framesGiven = true;
        } else if (arg == "--every") {
            // At least 1, because RunHost takes the frame index modulo this number and a zero
            // would divide by zero.
            if (!value(v) || !ParseInt(v, options.every, 1)) {
                error = "--every needs a count of 1 or more";
                return false;
            }
        } else if (arg == "--frame-time") {
            if (!value(v)) return false;
            char* end = nullptr;
            // strtof reads up to a terminating null, which a string_view does not promise, hence
            // the copy.
            const std::string text(v);
            const float seconds = std::strtof(text.c_str(), &end);
            // The negated comparison also refuses NaN, for which every ordering comparison is
            // false. Exactly 1 is accepted and 0 is not; infinity fails the upper limit.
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
        } else if (arg == "--play-through") {
            options.playThrough = true;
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
        } else if (arg == "--answer-prompts") {
            if (!value(v)) return false;
            // The check matters later: AnswerPrompts treats every word other than "confirm" as
            // cancel.
            if (v != "confirm" && v != "cancel") {
                error = "--answer-prompts needs confirm or cancel";
                return false;
            }
            options.answerPrompts = v;
        } else if (arg == "--pref") {
            if (!value(v)) return false;
            const std::size_t equals = v.find('=');
            int number = 0;
            // Splits at the first equals sign and needs a key before it. "Key=-3" stores -3, as
            // the minimum is the lowest int, while "Key=1=2" fails because "1=2" is not a number.
            if (equals == std::string_view::npos || equals == 0 ||
                !ParseInt(v.substr(equals + 1), number, std::numeric_limits<int>::min())) {
                error = "--pref needs KEY=VALUE with an integer value";
                return false;
            }
            // Kept in command-line order, which is the order RunHost sets them in.
            options.prefs.emplace_back(std::string(v.substr(0, equals)), number);
        } else if (arg == "--service-data") {
            if (!value(v)) return false;
            options.serviceData = v;
        } else if (arg == "--screen-size") {
            // A missing value is folded into the "no x found" case, so one message covers both.
            // For "2400x1080" the x is at index 4, giving width 2400 and height 1080.
            const std::size_t x = value(v) ? v.find('x') : std::string_view::npos;
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), options.screenWidth, 1) ||
                !ParseInt(v.substr(x + 1), options.screenHeight, 1)) {
                error = "--screen-size needs WIDTHxHEIGHT in pixels, each 1 or more";
                return false;
            }
        } else if (arg == "--display-modes") {
            bool ok = value(v) && !v.empty();
            // A repeated option starts a new list instead of extending the earlier one.
            options.displayModes.clear();
            while (ok) {
                const std::size_t comma = v.find(',');
                // With no comma left, the count is npos and substr takes the rest of the text,
                // which is the last mode.
                const std::string_view mode = v.substr(0, comma);
                const std::size_t x = mode.find('x');
                std::pair<int, int> size;
                ok = x != std::string_view::npos && ParseInt(mode.substr(0, x), size.first, 1) &&
                     ParseInt(mode.substr(x + 1), size.second, 1);
                if (ok) options.displayModes.push_back(size);
                // Leaves after the last mode with its result still in ok. A trailing comma does
                // not stop here: the next round sees an empty mode without an x and fails.
                if (comma == std::string_view::npos) break;
                v = v.substr(comma + 1);
            }
            if (!ok) {
                error = "--display-modes needs WIDTHxHEIGHT[,WIDTHxHEIGHT...] in pixels, each 1 or more";
                return false;
            }
        } else if (arg == "--orientation") {
            if (!value(v) || (v != "portrait" && v != "landscape")) {
                error = "--orientation needs portrait or landscape";
                return false;
            }
            options.landscape = v == "landscape";
        } else if (arg == "--safe-area") {
            engine::Rect area;
            if (!value(v) || !ParsePixelRect(v, area)) {
                error = "--safe-area needs X,Y,WIDTH,HEIGHT in pixels";
                return false;
            }
            options.safeArea = area;
        } else if (arg == "--cutout") {
            engine::Rect cutout;
            if (!value(v) || !ParsePixelRect(v, cutout)) {
                error = "--cutout needs X,Y,WIDTH,HEIGHT in pixels";
                return false;
            }
            options.cutouts.push_back(cutout);
        } else if (arg == "--start-scene") {
            // An empty name is refused because an empty startScene stands for "not given", both in
            // the checks below and in RunHost.
            if (!value(v) || v.empty()) {
                error = "--start-scene needs a scene name";
                return false;
            }
            options.startScene = v;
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
    if (!options.startScene.empty() && !options.scene.empty()) {
        error = "--start-scene and --scene exclude each other: one boots, the other plays a scene alone";
        return false;
    }
    // Zero is a valid frame, so a value of 0 or more means the option was given.
    if (options.switchPlayerAt >= 0 && !options.android) {
        error = "--switch-player needs --platform android (only the simulated service switches players)";
        return false;
    }
    // Must stay ahead of the default folder being filled in below. After that the data folder is
    // no longer empty, and the test would delete the saves in the player's usual folder.
    if (options.playThrough && options.data.empty()) {
        error = "--play-through needs --data DIR: the test deletes every file directly in its saves folder";
        return false;
    }
    if (options.playThrough && (options.perfRun || !options.scene.empty() || !options.startScene.empty())) {
        error = "--play-through starts from the core scene itself: no --perf-run, --scene or --start-scene";
        return false;
    }
    // RunHost builds the service and gallery folders by adding a suffix to this path, so
    // "varrow-data" gets "varrow-data-service" beside it.
    if (options.data.empty()) options.data = DefaultDataFolder();
    // Checked once every option is read, as the screen size may come after the rectangles.
    const int width = options.screenWidth > 0 ? options.screenWidth : engine::Screen::kDefaultWidth;
    // A size that was not given falls back to the engine's default, so the rectangles are measured
    // against the screen the run will have.
    const int height = options.screenHeight > 0 ? options.screenHeight : engine::Screen::kDefaultHeight;
    if (options.safeArea && !InsideScreen(*options.safeArea, width, height)) {
        error = "--safe-area must lie inside the " + std::to_string(width) + "x" + std::to_string(height) +
                " screen";
        return false;
    }
    for (const engine::Rect& cutout : options.cutouts) {
        if (!InsideScreen(cutout, width, height)) {
            error = "--cutout must lie inside the " + std::to_string(width) + "x" + std::to_string(height) +
                    " screen";
            return false;
        }
    }
    return true;
}

// RunHost calls this before it opens the window, whose size comes from the screen. Each setting
// that was not given is skipped, leaving the engine's own value.
void ApplyScreenOptions(const HostOptions& options) {
    if (options.screenWidth > 0 && options.screenHeight > 0)
        engine::Screen::SetSize(options.screenWidth, options.screenHeight);
    // The display offers the modes given, else the one size the screen has.
    std::vector<engine::Resolution> modes;
    for (const auto& [width, height] : options.displayModes) modes.push_back({width, height, {}});
    // With --screen-size alone, 2400x1080 becomes the single mode. With neither option the list
    // stays empty and the engine's modes are left as they are.
    if (modes.empty() && options.screenWidth > 0 && options.screenHeight > 0)
        modes.push_back({options.screenWidth, options.screenHeight, {}});
    if (!modes.empty()) engine::Screen::SetResolutions(std::move(modes));
    if (options.safeArea) engine::Screen::SetSafeArea(*options.safeArea);
    if (!options.cutouts.empty()) engine::Screen::SetCutouts(options.cutouts);
}

}  // namespace app
