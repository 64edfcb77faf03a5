/*
 * Turns one photo capture into a flat list of keys and values and posts it. Vars builds that list
 * both for this class and for ScreenshotSharedEvent, so the two events describe a capture alike.
 */
#include "game/editions/analytics/events/screenshot_taken_event.h"

#include <utility>

#include "engine/math/number_culture.h"
#include "game/editions/analytics/game_analytics.h"

ScreenshotTakenEvent::ScreenshotTakenEvent(std::string levelName, std::string chunkName,
                                           std::string sceneName, std::string cameraTargetName,
                                           CameraMenuController::ImageSource imageSource, float zoomLevel,
                                           CameraMenuController::CaptureSize captureSize)
    : _levelName(std::move(levelName)),
      _chunkName(std::move(chunkName)),
      _sceneName(std::move(sceneName)),
      _cameraTargetName(std::move(cameraTargetName)),
      _imageSource(imageSource),
      _zoomLevel(zoomLevel),
      _captureSize(captureSize) {}

std::string ScreenshotTakenEvent::ZoomText(float zoomLevel) {
    // The decimal mark comes from the number culture: 1.5 gives "1.50", or "1,50" when the mark is
    // a comma.
    return engine::NumberCulture::Fixed(zoomLevel, 2);
}

// Builds a new vector on each call, so a derived class can append to it without changing the
// event.
std::vector<std::string> ScreenshotTakenEvent::Vars() const {
    return {LEVEL_NAME,         _levelName,
            CHUNK_NAME,         _chunkName,
            SCENE_NAME,         _sceneName,
            CAMERA_TARGET_NAME, _cameraTargetName,
            IMAGE_SOURCE,       CameraMenuController::NameOf(_imageSource),
            ZOOM_LEVEL,         ZoomText(_zoomLevel),
            CAPTURE_SIZE,       CameraMenuController::NameOf(_captureSize)};
}

void ScreenshotTakenEvent::PostEvent() const {
    GameAnalytics::LogEventWithVars(EVENT_NAME, Vars());
}
