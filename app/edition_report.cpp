/*
 * Copies two call logs to the console, that of the video player and, on Android runs, that of the
 * login library. The video log is a growing list read from a remembered position, while the login
 * log is fetched as JSON text and cleared after each fetch. The constructor loads the login
 * library and sets up its simulated device, so the report has to be created before the game asks
 * which apps are installed.
 */
#include "app/edition_report.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/application.h"
#include "game/editions/pirsk/platform/android_connector.h"
#include "platform/pirsk-adapter/android/pirsk_publisher_classes.h"
#include "platform/video/video_player.h"

namespace app {
namespace {

// The numbers passed to the login library's install control to pick one of the two apps.
constexpr int kMirelo = 1;
constexpr int kYoro = 2;

/// The call with the streaming-assets folder taken off the file it names.
std::string RelativeToAssets(const std::string& call) {
    // Given one trailing slash so that the cut leaves a relative name: with assets in "/a", "play
    // /a/b.mp4" becomes "play b.mp4". An empty path, or one that is only "/", leaves the call as
    // it is.
    std::string assets = engine::Application::GetStreamingAssetsPath();
    if (!assets.empty() && assets.back() != '/') assets += '/';
    const std::size_t at = call.find(assets);
    if (assets.size() <= 1 || at == std::string::npos) return call;
    return call.substr(0, at) + call.substr(at + assets.size());
}

}  // namespace

EditionReport::EditionReport(Sink sink, bool android)
    : _sink(std::move(sink)), _videoCallsSeen(platform::video::VideoPlayer::Calls().size()) {
    if (!android) return;
    platform::pirsk::RegisterPublisherClasses();
    const std::string path = Pirsk::AndroidConnector::FindLibrary(Pirsk::AndroidConnector::kLibraryName);
    _loginLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* install = _loginLibrary != nullptr ? dlsym(_loginLibrary, "PirskTest_SetInstalled") : nullptr;
    // Returning here leaves both call log pointers null, so ReportLoginCalls does nothing and only
    // video lines appear.
    if (install == nullptr) {
        _sink("china: the login library's device controls are missing; no platform app is installed");
        return;
    }
    auto setInstalled = reinterpret_cast<void (*)(int, int)>(install);
    setInstalled(kMirelo, 1);
    setInstalled(kYoro, 1);
    _takeCalls = reinterpret_cast<char* (*)()>(dlsym(_loginLibrary, "PirskTest_CallLog"));
    _clearCalls = reinterpret_cast<void (*)()>(dlsym(_loginLibrary, "PirskTest_ClearCallLog"));
    // Drops calls logged before this point, just as _videoCallsSeen starts at the list's current
    // size.
    if (_clearCalls != nullptr) _clearCalls();
}

EditionReport::~EditionReport() {
    if (_loginLibrary != nullptr) dlclose(_loginLibrary);
}

void EditionReport::AfterFrame() {
    const int frame = std::max(0, engine::Time::frameCount() - 1);
    const std::vector<std::string>& calls = platform::video::VideoPlayer::Calls();
    // Without this reset, a list cleared from 5 calls to 2 would stay silent until it grew past 5
    // again.
    if (calls.size() < _videoCallsSeen) _videoCallsSeen = 0;  // the list was cleared
    for (; _videoCallsSeen < calls.size(); ++_videoCallsSeen)
        _sink("video: frame " + std::to_string(frame) + " " + RelativeToAssets(calls[_videoCallsSeen]));
    ReportLoginCalls(frame);
}

void EditionReport::ReportLoginCalls(int frame) {
    if (_takeCalls == nullptr || _clearCalls == nullptr) return;
    char* text = _takeCalls();
    if (text == nullptr) return;
    // Exceptions are turned off: malformed text gives a discarded value, which fails the is_array
    // check below.
    const nlohmann::json log = nlohmann::json::parse(text, nullptr, false);
    std::free(text);  // the library allocates its texts with malloc
    _clearCalls();
    if (!log.is_array()) return;
    // The calls only, by name and arguments: the login's answers hold the player's ids and tokens.
    for (const nlohmann::json& call : log) {
        if (!call.is_object() || !call.contains("name")) continue;
        std::string args;
        // dump writes each argument as JSON, so strings keep their quotes: the arguments 1 and "a"
        // print as (1,"a").
        if (call.contains("args") && call["args"].is_array())
            for (const nlohmann::json& arg : call["args"]) args += (args.empty() ? "" : ",") + arg.dump();
        _sink("china: frame " + std::to_string(frame) + " " + call["name"].get<std::string>() + "(" + args +
              ")");
    }
}

}  // namespace app
