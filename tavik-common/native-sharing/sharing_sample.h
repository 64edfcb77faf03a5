#pragma once
// SharingSample: the package's sample of native sharing, for a scene's controls (its two entry points
// are called by name). Each captures the screen at the end of the frame into "screenshot.png" under the
// persistent data folder, waits until the file is there and one frame more, then shares it or saves it
// to the gallery. On Android a gallery save without the storage permission asks for it first, and only
// a grant goes on to the save.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace TavikCommon {

class SharingSample : public engine::Behaviour {
  public:
    static constexpr const char* kScreenshotFile = "screenshot.png";
    static constexpr const char* kGreeting = "Hello! Here is a picture from the game.";
    static constexpr const char* kSubject = "subject";
    static constexpr const char* kGalleryTitle = "Screenshot";

    void Start() override;
    void OnDestroy() override;

    void TestSharing();
    void SaveToPhotoGallery();

    static std::string ScreenshotPath();

  private:
    engine::Routine CaptureThen(bool share);
    void OnShareCallback(bool success, const std::string& extraInformation) {}

    std::uint64_t _subscription = 0;  // of NativeSharing::OnShareCallback
};

}  // namespace TavikCommon
