#pragma once
// VideoPlayer: the scene's video player, stood in for on this machine. Nothing is decoded: the ".mp4"
// files are placeholders whose text holds the video's length ({"length": seconds}). A player is told a
// file path, asked to prepare (done some frames later, or failed, as the script says), then played and
// paused. While playing, its time advances with the unscaled frame time; when the time reaches the
// length the player stops at the end and raises its end-reached event, once per playing to the end, on
// the main thread (from its frame step). Every call is kept in order, for tests and the host's report;
// Engine::Reset forgets them and the script.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/threading/copy_on_write_list.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace platform::video {

/// How the stand-in answers prepares.
struct VideoScript {
    int prepareFrames = 1;  ///< frame steps after Prepare until the player is prepared
    bool failPrepare = false;
    /// The length of every video in seconds, in place of the placeholder file's.
    std::optional<double> length;
};

class VideoPlayer : public engine::Behaviour {
  public:
    using EventHandler = std::function<void(VideoPlayer&)>;

    /// The file played (absolute, or relative to the working folder).
    std::string url;

    /// Raised when the time reaches the length while playing.
    engine::CopyOnWriteList<EventHandler> loopPointReached;
    /// Raised when a prepare fails (the file is missing, unreadable or not a placeholder, or the script
    /// says so); an error line is logged as well.
    engine::CopyOnWriteList<EventHandler> errorReceived;

    /// Starts preparing the current url; a player already prepared for it stays prepared.
    void Prepare();
    /// Plays from the current time; a player not prepared prepares first and plays once prepared.
    void Play();
    void Pause();
    /// Forgets the preparation and goes back to the start.
    void Stop();

    bool isPrepared() const { return _prepared; }
    bool isPlaying() const { return _playing; }
    /// Seconds since the start.
    double time() const { return _time; }
    /// Seconds; 0 until prepared.
    double length() const { return _length; }

    void Update() override;

    static void SetScript(VideoScript script);
    /// "prepare <url>", "prepared <url> <length>", "prepare failed <url>", "play <url>",
    /// "pause <url>", "stop <url>", "end <url>" in call order.
    static const std::vector<std::string>& Calls();

    static void RegisterType(engine::TypeBuilder<VideoPlayer>& builder);

  private:
    void FinishPrepare();

    bool _preparing = false;
    bool _prepared = false;
    bool _playing = false;
    bool _playWhenPrepared = false;
    int _prepareFramesLeft = 0;
    std::string _preparedUrl;
    double _time = 0.0;
    double _length = 0.0;
};

}  // namespace platform::video
