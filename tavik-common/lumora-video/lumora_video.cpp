/*
 * Plays an intro video and reports when it is over. StartVideo clears the state, subscribes to the
 * player's end and error events, chooses a file and starts a coroutine that prepares and plays it.
 * The coroutine alone raises _canSkip, which Skip reads on each key press. Reaching the end, an
 * error, a skip and a missing file or player all finish in VideoComplete, which hides the object
 * and then tells the listeners. The file has to be chosen before the coroutine starts, because an
 * empty _chosenFile is its signal to give up.
 */
#include "tavik-common/lumora-video/lumora_video.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon {

namespace {

constexpr double kSkippableFrom = 0.2;  // share of the length after which a watched intro may be skipped

// Folds only A to Z, independent of the locale; other bytes, such as those of UTF-8 sequences,
// pass through unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

/// The last '_'-separated part of the name as a whole integer, for names of at least two parts.
bool TrailingNumber(std::string_view name, long long& value) {
    // "x_Portrait_720" gives 720. "x_Portrait_720p" fails because parsing stops at the "p", and by
    // then value may already hold 720, so callers must test the result before using it.
    const std::size_t cut = name.rfind('_');
    if (cut == std::string_view::npos) return false;
    std::string_view last = name.substr(cut + 1);
    // from_chars accepts a minus sign but no plus, so a leading plus is removed by hand.
    if (!last.empty() && last.front() == '+') last.remove_prefix(1);
    if (last.empty()) return false;
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), value);
    return error == std::errc() && end == last.data() + last.size();
}

}  // namespace

void LumoraVideo::Start() {
    if (_playOnStart) StartVideo();
}

void LumoraVideo::Update() {
    // Every press is forwarded; Skip itself ignores those that come too early.
    if (engine::Input::anyKeyDown()) Skip();
}

void LumoraVideo::OnDestroy() {
    // Both handlers capture this, so they must not stay on the player once the component is gone.
    Unsubscribe();
}

std::string LumoraVideo::streamingAssetsPath() {
    return engine::Path::Combine(engine::Application::GetStreamingAssetsPath(), LUMORA_FOLDER);
}

void LumoraVideo::StartVideo() {
    Complete = false;
    _canSkip = false;
    // Drops the handlers of an earlier start, so that a restart does not leave two pairs on the
    // player and complete twice.
    Unsubscribe();
    if (platform::video::VideoPlayer* player = _videoPlayer.Get()) {
        _endHandle = player->loopPointReached.Add([this](platform::video::VideoPlayer& p) { VideoEnd(p); });
        _errorHandle = player->errorReceived.Add([this](platform::video::VideoPlayer&) {
            D::Error("Video", "LumoraVideo: the intro could not be prepared; going on without it.", this);
            VideoComplete();
        });
    }
    SetVideoURL(GetRatioIndex());
    StartCoroutine(PrepareAndPlay());
}

int LumoraVideo::GetRatioIndex() const {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const int shortSide = std::min(width, height);
    // A screen without a size would divide by zero; index 0, the 16x9 entry, stands in.
    if (shortSide <= 0) return 0;
    return NearestRatioIndex(static_cast<float>(std::max(width, height)) / static_cast<float>(shortSide));
}

// An aspect of 1.25 (1280 by 1024) moves best from 0 (difference 0.53) to 2 (0.35) and then 3
// (0.08); 4.3/3 is 0.18 away and changes nothing, so "4x3" is chosen.
int LumoraVideo::NearestRatioIndex(float aspect) {
    int best = 0;
    float bestDifference = INFINITY;
    for (int i = 0; i < static_cast<int>(ratios.size()); ++i) {
        const float difference = std::fabs(ratios[i] - aspect);
        if (difference <= bestDifference) {  // a later ratio wins a tie
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

void LumoraVideo::SetVideoURL(int arrayIdx) {
    // Cleared first, so both error returns leave it empty for PrepareAndPlay to notice, even after
    // an earlier successful start.
    _chosenFile.clear();
    if (arrayIdx < 0 || arrayIdx >= static_cast<int>(assetNames.size())) {
        D::Error("Video", "LumoraVideo: no aspect ratio number", arrayIdx, this);
        return;
    }
    const std::string stem(assetNames[arrayIdx]);
    const std::string folder = engine::Path::Combine(streamingAssetsPath(), stem);
    const std::string orientation =
        engine::Screen::height() > engine::Screen::width() ? "Portrait" : "Landscape";
    // Index 1 on an upright screen gives "19.5x9_Portrait.mp4" in the folder "19.5x9".
    const std::string exact = engine::Path::Combine(folder, stem + "_" + orientation + ".mp4");
    if (engine::File::FileExists(exact)) {
        _chosenFile = exact;
    } else {
        const std::string best = GetBestAssetFromPath(folder, orientation);
        if (best.empty()) {
            D::Error("Video", "LumoraVideo: no", orientation, "video in", folder, this);
            return;
        }
        _chosenFile = engine::Path::Combine(folder, best + ".mp4");
    }
    if (platform::video::VideoPlayer* player = _videoPlayer.Get()) player->url = _chosenFile;
}

std::string LumoraVideo::GetBestAssetFromPath(const std::string& folderPath,
                                              const std::string& orientationString) const {
    std::vector<std::string> names;
    for (const std::string& path : engine::File::ListFiles(folderPath, "*.mp4")) {
        std::string name = engine::Path::GetFileNameWithoutExtension(path);
        if (ContainsIgnoringCase(name, orientationString)) names.push_back(std::move(name));
    }
    if (names.empty()) return {};
    // Sorting makes the choice independent of the order in which the files are listed. The order
    // is by character, not by number: "_1080" comes before "_720".
    std::sort(names.begin(), names.end());
    const long long screenHeight = engine::Screen::height();
    // Stays at the first name when no file has a number that fits the screen.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        long long minimumHeight = 0;
        // Each fitting name replaces the one before, so the last in text order wins, not the
        // tallest. On a 1920 high screen "x_PORTRAIT_2000" is passed over and "x_portrait_500" is
        // taken.
        if (TrailingNumber(names[i], minimumHeight) && minimumHeight <= screenHeight) chosen = i;
    }
    return names[chosen];
}

engine::Routine LumoraVideo::PrepareAndPlay() {
    platform::video::VideoPlayer* player = _videoPlayer.Get();
    if (player == nullptr || _chosenFile.empty()) {
        if (player == nullptr)
            D::Error("Video", "LumoraVideo: no video player; going on without the intro.", this);
        // Completed a frame later, so that whoever listens at its own start step hears it.
        co_yield engine::WaitNextFrame();
        VideoComplete();
        co_return;
    }
    // The error handler sets Complete through VideoComplete, which is what ends the wait below
    // when preparing fails; isPrepared alone might never turn true.
    player->Prepare();
    while (!Complete && !player->isPrepared()) co_yield engine::WaitNextFrame();
    if (Complete) co_return;  // the prepare failed
    player->Play();
    _canSkip = false;
    // Only the presence of the key counts, not its value.
    if (!engine::PlayerPrefs::HasKey(WATCH_VIDEO_ONCE_KEY)) co_return;  // the first viewing plays to its end
    // A zero length counts as past the mark rather than dividing by it.
    while (player->isPlaying() && player->length() > 0.0 &&
           player->time() / player->length() < kSkippableFrom)
        co_yield engine::WaitNextFrame();
    _canSkip = true;
}

void LumoraVideo::Skip() {
    if (!_canSkip) return;
    platform::video::VideoPlayer* player = _videoPlayer.Get();
    // Paused before completing, so the video does not run on while the listeners take over.
    if (player != nullptr && player->isPlaying()) player->Pause();
    VideoComplete();
}

void LumoraVideo::VideoEnd(platform::video::VideoPlayer&) {
    _canSkip = false;
    // Stored and flushed before the listeners run, so nothing they do can lose the record of a
    // full viewing. Skip leaves the preference alone, as it works only once the key exists.
    engine::PlayerPrefs::SetInt(WATCH_VIDEO_ONCE_KEY, 1);
    engine::PlayerPrefs::Save();
    VideoComplete();
}

// Listeners are called last and so find Complete set, the handlers removed and the object
// inactive. Clearing _canSkip keeps a further key press from completing a second time.
void LumoraVideo::VideoComplete() {
    _canSkip = false;
    Complete = true;
    Unsubscribe();
    gameObject()->SetActive(false);
    OnVideoCompleted.Invoke();
}

// A handle of 0 means no subscription. The exchange clears each handle as it is handed over, so a
// repeated call cannot remove the same one twice; the lines after the block do the same when there
// is no player.
void LumoraVideo::Unsubscribe() {
    if (platform::video::VideoPlayer* player = _videoPlayer.Get()) {
        player->loopPointReached.Remove(std::exchange(_endHandle, 0));
        player->errorReceived.Remove(std::exchange(_errorHandle, 0));
    }
    _endHandle = 0;
    _errorHandle = 0;
}

void LumoraVideo::RegisterType(engine::TypeBuilder<LumoraVideo>& builder) {
    builder.Field("_videoPlayer", &LumoraVideo::_videoPlayer)
        .Field("_playOnStart", &LumoraVideo::_playOnStart)
        .Method("StartVideo", &LumoraVideo::StartVideo)
        .Method("Skip", &LumoraVideo::Skip);
}

}  // namespace TavikCommon
