#pragma once
// ScreenshotSharedEvent: the analytics event photo mode sends for each outcome of a share or gallery
// save: the capture's keys, then where the picture went and whether it got there.

#include <string>

#include "engine/reflect/enum_names.h"
#include "game/editions/analytics/events/screenshot_taken_event.h"

class ScreenshotSharedEvent : public ScreenshotTakenEvent {
  public:
    enum class ShareResult : std::int32_t { Success = 0, Failure = 1 };

    static constexpr const char* EVENT_NAME = "screenShotShared";
    static constexpr const char* SHARED_ON = "SharedOn";
    static constexpr const char* SHARE_RESULT = "ShareResult";

    ScreenshotSharedEvent(std::string levelName, std::string chunkName, std::string sceneName,
                          std::string cameraTargetName, CameraMenuController::ImageSource imageSource,
                          float zoomLevel, CameraMenuController::CaptureSize captureSize,
                          std::string sharedOn, ShareResult shareResult);

    /// Sends the nine keys in order; nothing without a provider.
    void PostEvent() const override;

  private:
    std::string _sharedOn;
    ShareResult _shareResult = ShareResult::Success;
};

template <>
struct engine::EnumNames<ScreenshotSharedEvent::ShareResult> {
    static constexpr engine::EnumName values[] = {{"Success", 0}, {"Failure", 1}};
};
