#pragma once
// ScreenshotTakenEvent: the analytics event photo mode sends for each capture, with the zoom level and
// the frame shape. ScreenshotSharedEvent extends it with where the picture went.

#include <string>
#include <vector>

#include "game/front-end/photo/camera_menu_controller.h"

class ScreenshotTakenEvent {
  public:
    static constexpr const char* EVENT_NAME = "screenShotTaken";
    static constexpr const char* LEVEL_NAME = "LevelName";
    static constexpr const char* CHUNK_NAME = "ChunkName";
    static constexpr const char* SCENE_NAME = "SceneName";
    static constexpr const char* CAMERA_TARGET_NAME = "CameraTargetName";
    static constexpr const char* IMAGE_SOURCE = "ImageSource";
    static constexpr const char* ZOOM_LEVEL = "ZoomLevel";
    static constexpr const char* CAPTURE_SIZE = "CaptureSize";

    ScreenshotTakenEvent(std::string levelName, std::string chunkName, std::string sceneName,
                         std::string cameraTargetName, CameraMenuController::ImageSource imageSource,
                         float zoomLevel, CameraMenuController::CaptureSize captureSize);
    virtual ~ScreenshotTakenEvent() = default;

    /// Sends the seven keys in order ("ZoomLevel" with two decimals); nothing without a provider.
    virtual void PostEvent() const;

    /// "1.50" for 1.5: fixed point, two decimals, a point as the separator.
    static std::string ZoomText(float zoomLevel);

  protected:
    /// The seven keys and values in order.
    std::vector<std::string> Vars() const;

    std::string _levelName;
    std::string _chunkName;
    std::string _sceneName;
    std::string _cameraTargetName;
    CameraMenuController::ImageSource _imageSource = CameraMenuController::ImageSource::PauseMenu;
    float _zoomLevel = 1.0f;
    CameraMenuController::CaptureSize _captureSize = CameraMenuController::CaptureSize::FullScreen;
};
