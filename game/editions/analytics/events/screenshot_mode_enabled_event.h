#pragma once
// ScreenshotModeEnabledEvent: the analytics event photo mode sends each time it opens, saying where it
// was opened from and what the camera showed.

#include <string>
#include <vector>

#include "game/front-end/photo/camera_menu_controller.h"

class ScreenshotModeEnabledEvent {
  public:
    static constexpr const char* EVENT_NAME = "screenShotModeEnabled";
    static constexpr const char* LEVEL_NAME = "LevelName";
    static constexpr const char* CHUNK_NAME = "ChunkName";
    static constexpr const char* SCENE_NAME = "SceneName";
    static constexpr const char* CAMERA_TARGET_NAME = "CameraTargetName";
    static constexpr const char* IMAGE_SOURCE = "ImageSource";

    ScreenshotModeEnabledEvent(std::string levelName, std::string chunkName, std::string sceneName,
                               std::string cameraTargetName, CameraMenuController::ImageSource imageSource);

    /// Sends the five keys in order; nothing without a provider.
    void PostEvent() const;

  private:
    std::string _levelName;
    std::string _chunkName;
    std::string _sceneName;
    std::string _cameraTargetName;
    CameraMenuController::ImageSource _imageSource = CameraMenuController::ImageSource::PauseMenu;
};
