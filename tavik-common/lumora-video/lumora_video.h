#pragma once
// LumoraVideo: the arcade edition's intro. It picks the video for the screen's shape and orientation
// from the streaming assets ("Lumora/<stem>/<stem>_<orientation>.mp4", or the best other file of the
// stem folder for the screen's height), plays it and reports completion through OnVideoCompleted.
// The first viewing cannot be skipped; once it has been watched to its end (stored under
// "WATCH_VIDEO_ONCE"), any key or button skips it after 20 % of its length.
//
// A video that cannot be played (no file for the orientation, a failed prepare) is one error line and
// completes at once, so that the edition's entry always goes on into the game.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/threading/copy_on_write_list.h"
#include "platform/video/video_player.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace TavikCommon {

class LumoraVideo : public engine::Behaviour {
  public:
    using CompletedHandler = std::function<void()>;

    static constexpr const char* WATCH_VIDEO_ONCE_KEY = "WATCH_VIDEO_ONCE";
    static constexpr const char* LUMORA_FOLDER = "Lumora";
    /// Long side over short side, single precision, matching assetNames.
    static constexpr std::array<float, 5> ratios{16.0f / 9.0f, 19.5f / 9.0f, 16.0f / 10.0f, 4.0f / 3.0f,
                                                 4.3f / 3.0f};
    static constexpr std::array<std::string_view, 5> assetNames{"16x9", "19.5x9", "16x10", "4x3", "4.3x3"};

    engine::Ref<platform::video::VideoPlayer> _videoPlayer;
    bool _playOnStart = false;
    bool Complete = false;
    engine::CopyOnWriteList<CompletedHandler> OnVideoCompleted;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartVideo();
    void Skip();
    int GetRatioIndex() const;
    /// The ratio nearest the aspect (long side over short side); a later ratio wins a tie.
    static int NearestRatioIndex(float aspect);
    void SetVideoURL(int arrayIdx);
    /// The file stem (no extension) to play from folderPath for the orientation; empty when the folder
    /// holds no ".mp4" file whose name contains it.
    std::string GetBestAssetFromPath(const std::string& folderPath,
                                     const std::string& orientationString) const;
    static std::string streamingAssetsPath();
    void VideoEnd(platform::video::VideoPlayer& player);
    void VideoComplete();

    bool canSkip() const { return _canSkip; }
    /// The file given to the player by the last SetVideoURL; empty when none could be chosen.
    const std::string& chosenFile() const { return _chosenFile; }

    static void RegisterType(engine::TypeBuilder<LumoraVideo>& builder);

  private:
    engine::Routine PrepareAndPlay();
    void Unsubscribe();

    bool _canSkip = false;
    std::string _chosenFile;
    engine::CopyOnWriteList<platform::video::VideoPlayer::EventHandler>::Handle _endHandle = 0;
    engine::CopyOnWriteList<platform::video::VideoPlayer::EventHandler>::Handle _errorHandle = 0;
};

}  // namespace TavikCommon
