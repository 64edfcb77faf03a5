// The sample level's photo road (content/input/PhotoMode.json), played by the host from boot into the
// sample level (--start-scene Sample): past the title card and the story page, the pause menu's camera button
// opens photo mode, one finger pans and two pinch, the frame turns square, a capture is written and shared,
// and the share UI hands back to the pause menu. On Android the host's device answers the share with success
// a few frames later; on the desktop nothing can answer, so the share fails at once and the UI is usable
// again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/photo_report.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "game/front-end/photo/capture_screenshot.h"
#include "game/world/camera/camera_pan_controller.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

struct PhotoRun {
    std::vector<std::string> lines;
    /// The finished frame in which the screenshot file first existed, and the file's bytes.
    std::vector<engine::Color32> frameAtCapture;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<std::uint8_t> png;
    float timeScaleAtEnd = -1.0f;
    bool inputBlockedAtEnd = true;
    bool cameraModeAtEnd = true;
    float zoomAfterPinch = 0.0f;
};

PhotoRun RunPhotoRoad(bool android) {
    testkit::TestWorld world;
    app::HostOptions options;
    // From boot, as the game starts: its services, the sample level's title card and story page.
    options.startScene = "Sample";
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.input = engine::Path::Combine(options.content, "input/PhotoMode.json");
    options.android = android;
    options.frames = 900;
    PhotoRun run;
    std::string screenshot;
    hosttest::HostRun hostRun = hosttest::RunHostForReport(options, [&](int frame, bool) {
        if (screenshot.empty())
            screenshot = CaptureScreenshot::ScreenshotLocation(CaptureScreenshot::screenshotFileName);
        if (run.png.empty() && engine::File::FileExists(screenshot)) {
            const engine::FrameBuffer& buffer = engine::FrameBuffer::Screen();
            run.frameWidth = buffer.width();
            run.frameHeight = buffer.height();
            for (int y = 0; y < buffer.height(); ++y)
                for (int x = 0; x < buffer.width(); ++x) run.frameAtCapture.push_back(buffer.GetPixel(x, y));
            run.png = engine::File::ReadAllBytes(screenshot).value_or(std::vector<std::uint8_t>{});
        }
        // Between the pinch's end and the capture.
        if (frame == 690 && CameraPanController::IsValid())
            run.zoomAfterPinch = CameraPanController::Instance()->GetCurrentZoomLevel();
        if (frame == options.frames - 1) {
            run.timeScaleAtEnd = engine::Time::timeScale();
            if (UIService* host = UIService::Instance())
                run.inputBlockedAtEnd = host->inputBlockerCanvas->gameObject()->activeSelf();
            if (CameraPanController::IsValid())
                run.cameraModeAtEnd = CameraPanController::Instance()->IsInCameraMode();
        }
    });
    EXPECT_EQ(hostRun.exitCode, 0);
    run.lines = std::move(hostRun.lines);
    return run;
}

/// Skips "frame", the spaces around it and its number: "frame  104  x" and "frame 104 x" give "x".
std::string WithoutFrame(const std::string& text) {
    std::size_t at = text.find_first_not_of(' ', 5);
    at = text.find_first_not_of("0123456789", at);
    return text.substr(text.find_first_not_of(' ', at));
}

/// The lines that start with one of the prefixes, their frame numbers taken out ("frame N  screen: X"
/// and "analytics: frame N call" give "screen: X" and "analytics: call").
std::vector<std::string> Events(const std::vector<std::string>& lines,
                                const std::vector<std::string>& kinds) {
    std::vector<std::string> events;
    for (std::string line : lines) {
        if (line.starts_with("frame ")) line = WithoutFrame(line);
        for (const std::string& kind : kinds) {
            if (!line.starts_with(kind)) continue;
            if (const std::size_t colon = line.find(": "); line.compare(colon + 2, 6, "frame ") == 0)
                line = line.substr(0, colon + 2) + WithoutFrame(line.substr(colon + 2));
            events.push_back(line);
            break;
        }
    }
    return events;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(PhotoModeRoad, ThePauseMenusCameraButtonOpensPhotoModeAndTheCaptureIsSharedOnAndroid) {
    const PhotoRun run = RunPhotoRoad(true);
    const std::vector<std::string> screens =
        Events(run.lines, {"bookmark: ShowPause", "bookmark: HidePause", "bookmark: ShowCapture",
                           "bookmark: HideCapture", "bookmark: DoCapture", "bookmark: HideShare",
                           "screen: InGameMenu", "screen closed: InGameMenu", "screen: PausePanel",
                           "screen closed: PausePanel", "screen: PhotoMode", "screen closed: PhotoMode",
                           "screen: SharePanel", "screen closed: SharePanel"});
    EXPECT_EQ(screens, (std::vector<std::string>{
                           "screen: InGameMenu",
                           "bookmark: ShowPauseMenu",
                           "screen: PausePanel",
                           "bookmark: ShowCaptureMenu",
                           "screen: PhotoMode",
                           "screen closed: InGameMenu",
                           "screen closed: PausePanel",
                           // The flash hides the capture UI; the share panel comes in at once.
                           "bookmark: DoCapture",
                           "screen closed: PhotoMode",
                           "screen: SharePanel",
                           "bookmark: HideShareMenu",
                           "screen: InGameMenu",
                           "screen: PausePanel",
                           "screen closed: SharePanel",
                           "bookmark: HidePauseMenu",
                           "screen closed: PausePanel",
                       }))
        << Joined(run.lines);

    // One capture, read from the square frame: 1080 x 1080 from the middle of the 1080 x 1920 screen.
    EXPECT_EQ(Events(run.lines, {"file written:"}),
              (std::vector<std::string>{"file written: screenshot.png (1080 x 1080)"}))
        << Joined(run.lines);
    EXPECT_EQ(Events(run.lines, {"sharing:"}),
              (std::vector<std::string>{"sharing: share screenshot.png requested",
                                        "sharing: share screenshot.png answered success"}));

    // The events in order, each with the pause menu as its source; the shared one with the device's answer.
    std::vector<std::string> photoEvents;
    for (const std::string& line : Events(run.lines, {"analytics:"}))
        if (line.find("screenShot") != std::string::npos) photoEvents.push_back(line);
    ASSERT_EQ(photoEvents.size(), 3u) << Joined(run.lines);
    EXPECT_NE(photoEvents[0].find("screenShotModeEnabled"), std::string::npos) << photoEvents[0];
    EXPECT_NE(photoEvents[1].find("screenShotTaken"), std::string::npos) << photoEvents[1];
    EXPECT_NE(photoEvents[2].find("screenShotShared"), std::string::npos) << photoEvents[2];
    for (const std::string& event : photoEvents)
        EXPECT_NE(event.find("PauseMenu"), std::string::npos) << event;
    for (const std::string& event : {photoEvents[1], photoEvents[2]})
        EXPECT_NE(event.find("Square"), std::string::npos) << event;
    EXPECT_NE(photoEvents[2].find(app::PhotoReport::kShareTarget), std::string::npos) << photoEvents[2];
    EXPECT_NE(photoEvents[2].find("Success"), std::string::npos) << photoEvents[2];

    // The pinch zoomed in, and leaving through the share UI gave everything back.
    EXPECT_GT(run.zoomAfterPinch, 1.05f);
    EXPECT_EQ(run.timeScaleAtEnd, 1.0f);
    EXPECT_FALSE(run.inputBlockedAtEnd);
    EXPECT_FALSE(run.cameraModeAtEnd);

    // The file is the middle square of the frame drawn for it (the flash and the capture UI gone from
    // it), its rows top first.
    ASSERT_FALSE(run.png.empty());
    ASSERT_EQ(run.frameWidth, 1080);
    ASSERT_EQ(run.frameHeight, 1920);
    engine::Texture2D* picture = engine::Texture2D::Create(2, 2);
    ASSERT_TRUE(picture->LoadImage(run.png));
    ASSERT_EQ(picture->width(), 1080);
    ASSERT_EQ(picture->height(), 1080);
    const std::vector<engine::Color32> pixels = picture->GetPixels32();
    int differing = 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 1080; y += 7) {
        for (int x = 0; x < 1080; x += 7) {
            const engine::Color32 want = run.frameAtCapture[static_cast<std::size_t>((y + 420) * 1080 + x)];
            const engine::Color32 got = pixels[static_cast<std::size_t>(y * 1080 + x)];
            if (want.r != got.r || want.g != got.g || want.b != got.b) ++differing;
            colours.insert(static_cast<std::uint32_t>(got.r) << 16 | static_cast<std::uint32_t>(got.g) << 8 |
                           got.b);
        }
    }
    EXPECT_EQ(differing, 0);
    // The level, not a blank or white frame.
    EXPECT_GT(colours.size(), 8u);
}

TEST(PhotoModeRoad, OnTheDesktopTheShareFailsAtOnceAndTheUiIsUsableAgain) {
    const PhotoRun run = RunPhotoRoad(false);
    EXPECT_TRUE(Events(run.lines, {"sharing:"}).empty());
    std::vector<std::string> shared;
    for (const std::string& line : Events(run.lines, {"analytics:"}))
        if (line.find("screenShotShared") != std::string::npos) shared.push_back(line);
    ASSERT_EQ(shared.size(), 1u) << Joined(run.lines);
    EXPECT_NE(shared[0].find("Failure"), std::string::npos) << shared[0];
    // The share UI's back button still worked: the pause menu came back and was closed.
    const std::vector<std::string> bookmarks =
        Events(run.lines, {"bookmark: HideShare", "bookmark: HidePause"});
    EXPECT_EQ(bookmarks, (std::vector<std::string>{"bookmark: HideShareMenu", "bookmark: HidePauseMenu"}));
    EXPECT_EQ(run.timeScaleAtEnd, 1.0f);
    EXPECT_FALSE(run.inputBlockedAtEnd);
}

}  // namespace
