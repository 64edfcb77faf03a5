/*
 * Simulates video playback as a small state machine stepped by Update. Prepare starts a frame
 * countdown, FinishPrepare settles the length or reports a failure, and Play either starts the
 * clock or leaves a wish that FinishPrepare carries out. The script and the call list live in one
 * static State shared by all players, while the flags and the time belong to each player.
 */
#include "platform/video/video_player.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/file_system.h"
#include "engine/reflect/type_builder.h"

namespace platform::video {

namespace {

struct State {
    VideoScript script;
    std::vector<std::string> calls;
};

State& S() {
    // The reset hook is added once, with the first use of the state. It calls S() itself, so it
    // must not run during this initialisation.
    static State state = [] {
        engine::Engine::AddResetHook([] { S() = State(); });
        return State();
    }();
    return state;
}

std::string LengthText(double seconds) {
    char buffer[32];
    // %g drops trailing zeros: 1.0 becomes "1" and 0.5 stays "0.5".
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

/// The placeholder's length in seconds, or nothing (with the reason) for a file that is not one.
std::optional<double> ReadPlaceholderLength(const std::string& path, std::string& why) {
    if (!engine::File::FileExists(path)) {
        why = "no such file";
        return std::nullopt;
    }
    const std::optional<std::string> text = engine::File::ReadAllText(path);  // logs its own failure
    if (!text) {
        why = "unreadable";
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next test catches first.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("length") || !json["length"].is_number()) {
        why = "not a placeholder video (a JSON object with a number \"length\")";
        return std::nullopt;
    }
    const double length = json["length"].get<double>();
    // Written as a negation so that a NaN would fail too; zero passes.
    if (!(length >= 0.0)) {
        why = "negative length";
        return std::nullopt;
    }
    return length;
}

}  // namespace

void VideoPlayer::Prepare() {
    S().calls.push_back("prepare " + url);
    // The url is a public field and may have changed since, so being prepared counts only for the
    // url it was done for.
    if (_prepared && _preparedUrl == url) return;
    _prepared = false;
    _playing = false;
    _time = 0.0;
    _length = 0.0;
    _preparing = true;
    _prepareFramesLeft = S().script.prepareFrames;
    if (_prepareFramesLeft <= 0) FinishPrepare();
}

void VideoPlayer::Play() {
    S().calls.push_back("play " + url);
    if (!_prepared || _preparedUrl != url) {
        // Set before Prepare, which with zero prepare frames finishes inside the call and reads
        // this flag. A countdown already running is not restarted.
        _playWhenPrepared = true;
        if (!_preparing) Prepare();
        return;
    }
    if (_time >= _length) _time = 0.0;  // a video at its end plays again from the start
    _playing = true;
}

void VideoPlayer::Pause() {
    S().calls.push_back("pause " + url);
    _playing = false;
    // Also drops a Play still waiting for the preparation, which itself goes on.
    _playWhenPrepared = false;
}

void VideoPlayer::Stop() {
    S().calls.push_back("stop " + url);
    _preparing = false;
    _prepared = false;
    _playing = false;
    _playWhenPrepared = false;
    _time = 0.0;
}

void VideoPlayer::FinishPrepare() {
    _preparing = false;
    const VideoScript& script = S().script;
    std::string why = "the script fails it";
    std::optional<double> length;
    // A scripted failure leaves the length empty, and a scripted length skips the file entirely.
    if (!script.failPrepare) length = script.length ? script.length : ReadPlaceholderLength(url, why);
    if (!length) {
        // The flags are settled before the event, so a handler may call Play or Prepare and start
        // a new attempt.
        _playWhenPrepared = false;
        S().calls.push_back("prepare failed " + url);
        engine::Log::Error("VideoPlayer: cannot prepare '" + url + "': " + why, this);
        errorReceived.Invoke(*this);
        return;
    }
    _prepared = true;
    _preparedUrl = url;
    _length = *length;
    _time = 0.0;
    S().calls.push_back("prepared " + url + " " + LengthText(_length));
    // Play finds the player prepared and starts at once, adding a second "play" line to the calls.
    // The flag is cleared first, so it serves one preparation only.
    if (std::exchange(_playWhenPrepared, false)) Play();
}

void VideoPlayer::Update() {
    // The count drops only while preparing: from 2, the first step leaves 1 and the second
    // finishes.
    if (_preparing && --_prepareFramesLeft <= 0) {
        FinishPrepare();
        return;  // a video starts advancing from the frame after it was prepared
    }
    if (!_playing) return;
    _time += engine::Time::unscaledDeltaTime();
    if (_time < _length) return;
    _time = _length;
    // Cleared before the event, so a handler that calls Play restarts the video and is not
    // overruled afterwards.
    _playing = false;
    S().calls.push_back("end " + url);
    loopPointReached.Invoke(*this);
}

void VideoPlayer::SetScript(VideoScript script) {
    S().script = std::move(script);
}

const std::vector<std::string>& VideoPlayer::Calls() {
    return S().calls;
}

void VideoPlayer::RegisterType(engine::TypeBuilder<VideoPlayer>& builder) {
    builder.Field("url", &VideoPlayer::url);
}

}  // namespace platform::video
