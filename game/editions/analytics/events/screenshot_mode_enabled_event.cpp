/*
 * Keeps where photo mode was opened and what the camera showed, then posts it as one flat list of
 * text. The names are moved into the object, so it owns them until it is posted.
 */
#include "game/editions/analytics/events/screenshot_mode_enabled_event.h"

#include <utility>

#include "game/editions/analytics/game_analytics.h"

ScreenshotModeEnabledEvent::ScreenshotModeEnabledEvent(std::string levelName, std::string chunkName,
                                                       std::string sceneName, std::string cameraTargetName,
                                                       CameraMenuController::ImageSource imageSource)
    : _levelName(std::move(levelName)),
      _chunkName(std::move(chunkName)),
      _sceneName(std::move(sceneName)),
      _cameraTargetName(std::move(cameraTargetName)),
      _imageSource(imageSource) {}

void ScreenshotModeEnabledEvent::PostEvent() const {
    // Keys sit at even positions with their values right after them, so a new key must be added
    // together with its value.
    GameAnalytics::LogEventWithVars(EVENT_NAME, {LEVEL_NAME, _levelName, CHUNK_NAME, _chunkName, SCENE_NAME,
                                                 _sceneName, CAMERA_TARGET_NAME, _cameraTargetName,
                                                 IMAGE_SOURCE, CameraMenuController::NameOf(_imageSource)});
}
