/*
 * Extends the capture event with the destination and outcome of a share. The base class stores and
 * lists the capture's keys; this class appends its own two pairs and sends the whole list under
 * its own name.
 */
#include "game/editions/analytics/events/screenshot_shared_event.h"

#include <utility>
#include <vector>

#include "game/editions/analytics/game_analytics.h"

ScreenshotSharedEvent::ScreenshotSharedEvent(std::string levelName, std::string chunkName,
                                             std::string sceneName, std::string cameraTargetName,
                                             CameraMenuController::ImageSource imageSource, float zoomLevel,
                                             CameraMenuController::CaptureSize captureSize,
                                             std::string sharedOn, ShareResult shareResult)
    : ScreenshotTakenEvent(std::move(levelName), std::move(chunkName), std::move(sceneName),
                           std::move(cameraTargetName), imageSource, zoomLevel, captureSize),
      _sharedOn(std::move(sharedOn)),
      _shareResult(shareResult) {}

void ScreenshotSharedEvent::PostEvent() const {
    std::vector<std::string> vars = Vars();
    // A result other than Success is sent as "Failure".
    vars.insert(vars.end(), {SHARED_ON, _sharedOn, SHARE_RESULT,
                             _shareResult == ShareResult::Success ? "Success" : "Failure"});
    // EVENT_NAME is this class's constant, which hides the base's one; the inherited PostEvent
    // would send "screenShotTaken" instead.
    GameAnalytics::LogEventWithVars(EVENT_NAME, vars);
}
