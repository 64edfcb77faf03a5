// Photo mode's controller: entering and leaving, the viewfinder layout, the frame-shape toggle, the
// flash-and-capture timeline, the capture rectangle and file, the share panel, and the share and
// gallery outcomes, on the 1080 x 1920 fixture of photo_scene.h.

#include "game/front-end/photo/camera_menu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/math/quaternion.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/button.h"
#include "game/editions/analytics/events/screenshot_taken_event.h"
#include "game/front-end/photo/tests/photo_scene.h"
#include "platform/android-plugins/device_utils_plugin.h"
#include "platform/android-plugins/native_sharing_plugin.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_os.h"
#include "platform/android/simulated_permissions.h"
#include "testkit/case_name.h"

using phototest::Names;
using phototest::PhotoOptions;
using phototest::PhotoScene;
using CaptureSize = CameraMenuController::CaptureSize;
using ImageSource = CameraMenuController::ImageSource;

namespace {

// The start of every screenshot event line from the fixture. It ends with a key and a space, so a
// test appends the source name: "imageSource " and "PauseMenu" give "imageSource PauseMenu".
constexpr const char* kCommonKeys =
    "levelName L1 chunkName L1_Chunk3 sceneName L1 cameraTargetName DefaultCameraTarget imageSource ";

// The minimum is the inset from the lower-left corner and the maximum that from the upper-right,
// so an inset of 420 at the bottom and the top reads (0, 420) and (0, -420). The tolerance allows
// for rounding in animated values.
void ExpectOffsets(const engine::RectTransform* rect, engine::Vector2 min, engine::Vector2 max) {
    EXPECT_NEAR(rect->offsetMin().x, min.x, 1e-3f);
    EXPECT_NEAR(rect->offsetMin().y, min.y, 1e-3f);
    EXPECT_NEAR(rect->offsetMax().x, max.x, 1e-3f);
    EXPECT_NEAR(rect->offsetMax().y, max.y, 1e-3f);
}

/// Runs the toggle's animation to its end (seven frames) and one more.
void ToggleAndSettle(PhotoScene& p) {
    p.photo->ToggleLetterBox();
    p.world().Step(8);
}

/// Runs one whole flash and capture.
void Capture(PhotoScene& p) {
    p.photo->StartCoroutine(p.photo->CameraFlash());
    // The flash is over in its eleventh frame, when the white goes and the file is written; the
    // twelfth is spare.
    p.world().Step(12);
}

std::optional<engine::Ref<engine::Texture2D>> ReadPng(const std::string& path) {
    const auto bytes = engine::File::ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    // The 1 x 1 size is a placeholder, since LoadImage gives the texture the picture's own size. A
    // missing file and one that does not decode both return nullopt.
    engine::Texture2D* texture = engine::Texture2D::Create(1, 1);
    if (!texture->LoadImage(*bytes)) return std::nullopt;
    return engine::Ref<engine::Texture2D>(texture);
}

/// The sound posts since the mark, which moves on.
Names PostsSince(std::size_t& mark) {
    const Names all = frontendtest::FrontEndScene::Posts();
    // With five posts and a mark of 3 this returns the last two and moves the mark to 5. The min
    // keeps the start inside the list if it has become shorter than the mark.
    Names out(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
    mark = all.size();
    return out;
}

}  // namespace

// ---- Entering and leaving ----

struct EntryCase {
    const char* name;
    // The way in under test; the three fields after it are what the controller must report once
    // the call returns.
    void (CameraMenuController::*entry)();
    ImageSource source;
    bool fromLevelComplete;
    bool mandala;
};

class PhotoModeEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PhotoModeEntry, StartsFullScreenAndMovesTheStateAsTheTableSays) {
    const EntryCase& c = GetParam();
    PhotoScene p;
    p.photo->ShowCaptureUI();
    ToggleAndSettle(p);  // leave the frame square: a new entry must not keep it
    ASSERT_EQ(p.photo->captureSize(), CaptureSize::Square);
    p.photo->HideCaptureUI();
    ASSERT_FALSE(p.InCameraModeAfterZoomBack());
    // The first visit left its own plays and events, so both records are emptied and the exact
    // lists below hold only what the entry adds.
    p.s.log.entries.clear();
    p.analytics->events.clear();
    // Taken after the first visit has ended, so the hidden layers are back in the mask.
    const int maskBefore = p.camera->cullingMask;
    const engine::Vector2 gridMinBefore = p.grid->offsetMin();

    (p.photo->*c.entry)();

    EXPECT_EQ(p.photo->imageSource(), c.source);
    EXPECT_EQ(p.photo->cameFromLevelComplete(), c.fromLevelComplete);
    EXPECT_EQ(p.photo->showMandalaScreenshot(), c.mandala);
    EXPECT_EQ(p.photo->captureSize(), CaptureSize::FullScreen);
    EXPECT_EQ(p.toggle->sprite.Get(), p.squareSprite) << "the icon offers the square";
    EXPECT_EQ(
        p.analytics->Of("screenShotModeEnabled"),
        Names{std::string("screenShotModeEnabled ") + kCommonKeys + CameraMenuController::NameOf(c.source)});
    // The mandala preview resets the reported shape like the other entries but leaves the camera
    // and the frame's offsets alone, so this branch compares with the values saved before the
    // call.
    if (c.mandala) {
        EXPECT_EQ(p.s.log.Plays(), Names{"showMandala"});
        EXPECT_FALSE(p.pan->IsInCameraMode());
        EXPECT_EQ(p.camera->cullingMask, maskBefore);
        EXPECT_EQ(p.grid->offsetMin().y, gridMinBefore.y) << "the frame is left as it was";
    } else {
        EXPECT_EQ(p.s.log.Plays(), Names{"showCapture"});
        EXPECT_TRUE(p.pan->IsInCameraMode());
        // Only the hidden layers' bits may go: a mask of 1111 with 0100 hidden must become 1011.
        EXPECT_EQ(p.camera->cullingMask, maskBefore & ~PhotoScene::kHiddenLayers);
        ExpectOffsets(p.grid, {0, 0}, {0, 0});
        ExpectOffsets(p.borders, {0, 0}, {0, 0});
    }
}

INSTANTIATE_TEST_SUITE_P(
    CameraMenuController, PhotoModeEntry,
    ::testing::Values(EntryCase{"PauseMenu", &CameraMenuController::ShowCaptureUI, ImageSource::PauseMenu,
                                false, false},
                      EntryCase{"LevelComplete", &CameraMenuController::ShowCaptureUIFromLevelComplete,
                                ImageSource::FinishLevel, true, false},
                      EntryCase{"MandalaPreview", &CameraMenuController::ShowMandalaPreview,
                                ImageSource::MandalaView, true, true}),
    testkit::CaseName());

TEST(CameraMenuController, LeavingTheCaptureUIGivesTheLayersBackAndEndsTheLevelOnlyFromLevelComplete) {
    PhotoScene p;
    // Taken before the first entry, so both exits are compared with a mask no visit has changed.
    const int fullMask = p.camera->cullingMask;
    p.photo->ShowCaptureUI();
    p.s.log.entries.clear();
    p.photo->HideCaptureUI();
    EXPECT_EQ(p.s.log.Plays(), Names{"hideCapture"});
    EXPECT_EQ(p.camera->cullingMask, fullMask);
    EXPECT_FALSE(p.InCameraModeAfterZoomBack());
    EXPECT_EQ(p.flow->endLevelCalls(), 0);
    EXPECT_FALSE(p.InputBlocked());

    // The second visit uses the same scene, so the call count goes on from the 0 checked above,
    // and the 1 expected below belongs to this exit alone.
    p.photo->ShowCaptureUIFromLevelComplete();
    p.s.log.entries.clear();
    p.photo->HideCaptureUI();
    EXPECT_EQ(p.s.log.Plays(), Names{"hideCaptureFromLevelComplete"});
    EXPECT_EQ(p.flow->endLevelCalls(), 1);
    EXPECT_TRUE(p.InputBlocked()) << "left blocked for the level's end";
    EXPECT_EQ(p.camera->cullingMask, fullMask);
    EXPECT_FALSE(p.InCameraModeAfterZoomBack());
}

TEST(CameraMenuController, LeavingTheShareUIRestartsTimeAndLeavesTheCullingMaskAlone) {
    for (const bool fromLevelComplete : {false, true}) {
        SCOPED_TRACE(fromLevelComplete ? "from level complete" : "from the pause menu");
        // A new scene for each pass starts the end-of-level count and the input blocker afresh.
        PhotoScene p;
        if (fromLevelComplete)
            p.photo->ShowCaptureUIFromLevelComplete();
        else
            p.photo->ShowCaptureUI();
        // Taken after the entry, so the layers are already hidden; finding the same mask at the
        // end shows that this exit does not give them back, unlike HideCaptureUI.
        const int hiddenMask = p.camera->cullingMask;
        // Stands in for the flash, which would have stopped time before the share panel is
        // reached.
        engine::Time::SetTimeScale(0.0f);
        p.s.log.entries.clear();
        std::size_t mark = frontendtest::FrontEndScene::Posts().size();

        p.photo->HideShareUI();

        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // The order counts too: the camera's unpause sound comes before the menu's back sound.
        EXPECT_EQ(PostsSince(mark),
                  (Names{"game_camera_unpause@SceneAudio", "ui_pause_menu_back@SceneAudio"}));
        EXPECT_EQ(p.s.log.Plays(), Names{fromLevelComplete ? "hideShareFromLevelComplete" : "hideShare"});
        EXPECT_EQ(p.flow->endLevelCalls(), fromLevelComplete ? 1 : 0);
        EXPECT_EQ(p.InputBlocked(), fromLevelComplete);
        EXPECT_EQ(p.camera->cullingMask, hiddenMask);
        EXPECT_FALSE(p.InCameraModeAfterZoomBack());
    }
}

TEST(CameraMenuController, LeavingThroughTheCaptureUIAfterAFlashUnfreezesTheGame) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    Capture(p);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the flash holds the game still";
    p.photo->HideCaptureUI();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // A fade on scaled time (the pause menu's exit) runs again.
    p.s.host->StartCoroutine(p.s.host->RunFade(engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 1), 0.25f));
    // The fade takes 0.25 s, which is four frames of 1/16 s, and one frame is spare. With time
    // still stopped the alpha would stay at 0.
    p.world().Step(5);
    EXPECT_EQ(p.s.overlay->color.a, 1.0f);

    // Nor does a scene that goes while frozen leave the next one frozen.
    Capture(p);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // Destroyed at once and checked without another frame, so the destruction itself must restart
    // time.
    engine::Object::DestroyImmediate(p.photo->gameObject());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// ---- Layout ----

TEST(CameraMenuController, PortraitLayoutInsetsTheSquareVerticallyAndShowsTheShareButton) {
    PhotoScene p;
    // The square is as wide as the screen, so the height left over is split between top and
    // bottom: (1920 - 1080) / 2 = 420.
    EXPECT_EQ(p.photo->squareFrameBorderSize(), engine::Vector2(0, 420));
    EXPECT_FLOAT_EQ(p.captureRow->rect().width, 1080.0f);
    EXPECT_FLOAT_EQ(p.shareRow->rect().width, 1080.0f);
    EXPECT_TRUE(p.shareButton->activeSelf());
    EXPECT_EQ(p.hint->textId, "hint_touch");
    EXPECT_EQ(engine::RectTransform::Of(p.toggle->gameObject())->localRotation(),
              engine::Quaternion::identity);

    p.photo->ShowCaptureUI();
    ToggleAndSettle(p);
    ExpectOffsets(p.grid, {0, 420}, {0, -420});
    ExpectOffsets(p.borders, {0, 420}, {0, -420});
    // The second toggle goes back to the full screen, so the insets must return to zero and not
    // add up.
    ToggleAndSettle(p);
    ExpectOffsets(p.grid, {0, 0}, {0, 0});
}

TEST(CameraMenuController, LandscapeLayoutUsesAThirdOfTheHeightAndTurnsTheToggleForGood) {
    PhotoScene p({.width = 1920, .height = 1080});
    // The spare length is now in the width: (1920 - 1080) / 2 = 420 at the left and the right.
    EXPECT_EQ(p.photo->squareFrameBorderSize(), engine::Vector2(420, 0));
    // A third of the height: 1080 / 3 = 360. In portrait the rows take the full width instead.
    EXPECT_FLOAT_EQ(p.captureRow->rect().width, 360.0f);
    EXPECT_FLOAT_EQ(p.shareRow->rect().width, 360.0f);
    EXPECT_FALSE(p.shareButton->activeSelf());
    EXPECT_EQ(p.hint->textId, "hint_mouse");
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 0, 90);
    engine::RectTransform* toggleRect = engine::RectTransform::Of(p.toggle->gameObject());
    EXPECT_TRUE(toggleRect->localRotation() == turned);

    // Square, then the screen turns to portrait: the frame is re-inset at once, the toggle stays turned.
    p.photo->ShowCaptureUI();
    // The frame must be square before the screen turns, because a full-screen frame has zero
    // insets in both layouts and would show no change.
    ToggleAndSettle(p);
    ExpectOffsets(p.grid, {420, 0}, {-420, 0});
    engine::Screen::SetSize(1080, 1920);
    p.world().Step(2);  // the host tells a new size one frame after it sees it
    ExpectOffsets(p.grid, {0, 420}, {0, -420});
    ExpectOffsets(p.borders, {0, 420}, {0, -420});
    EXPECT_FLOAT_EQ(p.captureRow->rect().width, 1080.0f);
    EXPECT_TRUE(toggleRect->localRotation() == turned);
}

TEST(CameraMenuController, WithoutAMandalaTheLevelCompleteMandalaButtonIsHiddenAtStart) {
    for (const bool withMandala : {false, true}) {
        SCOPED_TRACE(withMandala ? "with a mandala" : "without");
        // Built by hand, without PhotoScene, so that the button and the optional mandala are in
        // place before the controller starts.
        frontendtest::FrontEndScene s;
        engine::Button* button = s.BoundButton("Mandala Button", nullptr, "");
        s.host->levelCompleteMandalaButton = button;
        if (withMandala) {
            engine::TypeRegistry::Register<PhotoScene::MandalaStandIn>("MandalaController", "tests");
            s.world().Spawn<PhotoScene::MandalaStandIn>("Mandala");
        }
        auto* photo = s.world().Spawn<CameraMenuController>("Photo Mode");
        // The controller's start runs in this frame, and the button is hidden or kept there.
        s.world().Step();
        EXPECT_EQ(button->gameObject()->activeSelf(), withMandala);
        EXPECT_EQ(photo->mandalaController() != nullptr, withMandala);
    }
}

// ---- The frame-shape toggle ----

TEST(CameraMenuController, TheToggleBlocksUiInputForItsSevenFramesEvenWithTimeStopped) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    engine::Button* toggleButton = p.s.BoundButton("Toggle", p.photo, "ToggleLetterBox");
    // With scaled time stopped, an animation that ran on it would never end and the blocker would
    // stay.
    engine::Time::SetTimeScale(0.0f);
    std::size_t mark = frontendtest::FrontEndScene::Posts().size();

    p.s.Click(toggleButton);  // pressed in one frame, clicked on release in the next
    EXPECT_EQ(p.photo->captureSize(), CaptureSize::Square);
    EXPECT_EQ(p.toggle->sprite.Get(), p.fullScreenSprite) << "the icon offers full screen";
    EXPECT_EQ(PostsSince(mark), Names{"ui_pause_menu_back@SceneAudio"});
    EXPECT_TRUE(p.InputBlocked());

    p.s.Click(toggleButton);  // inside the animation: caught by the input blocker
    EXPECT_EQ(p.photo->captureSize(), CaptureSize::Square);
    // The count starts at 2 because the second click has already used two frames of the animation.
    // The limit of 20 ends the loop if the blocker never goes.
    int frames = 2;  // the second click's two frames
    while (p.InputBlocked() && frames < 20) {
        p.world().Step();
        ++frames;
    }
    // 0.4 / 0.0625 = 6.4, so the animation is still running after six frames and ends in the
    // seventh.
    EXPECT_EQ(frames, 7) << "0.4 s of unscaled time in frames of 1/16 s";
    ExpectOffsets(p.grid, {0, 420}, {0, -420});
    EXPECT_EQ(p.photo->captureSize(), CaptureSize::Square);
}

// ---- Flash and capture ----

TEST(CameraMenuController, TheFlashRunsItsTimelineOnUnscaledTimeAndWritesAFrameWithoutItselfOrTheUi) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    PhotoScene::PaintFrame();
    std::size_t mark = frontendtest::FrontEndScene::Posts().size();
    int writes = 0;
    bool uiHiddenAtWrite = false;
    engine::File::SetStepHookForTests([&](engine::FileStep step, const std::string& path) {
        // The rename gives the file its final name, so it counts as one finished write.
        // SaveScreenshotToDisk reads the pixels and writes the file without a yield between, so
        // the UI state seen here is the state in the frame that was read.
        if (step == engine::FileStep::Renamed && path == p.ScreenshotPath()) {
            ++writes;
            uiHiddenAtWrite = !p.white->gameObject()->activeSelf() && p.captureGroup->alpha() == 0.0f;
        }
        return true;
    });

    p.photo->StartCoroutine(p.photo->CameraFlash());
    // Checked before any frame has run: starting the routine runs it up to its first wait, and
    // time and the pause sound must change in that part.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(PostsSince(mark), Names{"game_camera_pause@SceneAudio"});
    EXPECT_FALSE(p.white->gameObject()->activeSelf()) << "nothing shows before the frame ends";

    std::vector<float> whites;
    std::vector<float> groups;
    for (int frame = 0; frame < 11; ++frame) {
        p.world().Step();
        // -1 marks a white graphic that is inactive, to tell it from one that is active with an
        // alpha of 0; the tenth and eleventh frames differ only in this.
        whites.push_back(p.white->gameObject()->activeSelf() ? p.white->color.a : -1.0f);
        groups.push_back(p.captureGroup->alpha());
        if (frame == 0) {
            EXPECT_EQ(PostsSince(mark), Names{"ui_camera_take_pic@SceneAudio"});
        }
        // Frames 0 to 9 still show the flash, so a write in any of them would put it in the
        // picture. The single write belongs to frame 10.
        if (frame < 10) {
            EXPECT_EQ(writes, 0) << "frame " << frame;
        }
    }
    // In four steps, a hold of two frames, out in four, then gone.
    EXPECT_EQ(whites, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, -1}));
    // The UI is hidden from the seventh frame on, as the white begins to fade, so it does not show
    // again before the picture is taken.
    EXPECT_EQ(groups, (std::vector<float>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(uiHiddenAtWrite);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "only the share UI's exit restarts time";
    // The hook holds references to this test's locals, so it must be removed before they go out of
    // scope.
    engine::File::ResetForTests();
}

// All rows share one expected rectangle; each puts a frame of 1080 x 1080 screen pixels on the
// grid in another way.
struct RectCase {
    const char* name;
    /// Sets the grid up; null keeps the square frame the toggle made.
    void (*arrange)(engine::RectTransform& grid);
};

class CaptureRectangle : public ::testing::TestWithParam<RectCase> {};

TEST_P(CaptureRectangle, IsTheFramesOnScreenSizeCentredOnTheScreen) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    ToggleAndSettle(p);
    if (GetParam().arrange != nullptr) GetParam().arrange(*p.grid);
    PhotoScene::PaintFrame();

    Capture(p);

    const engine::Rect rect = p.photo->captureScreenshot.CaptureRect();
    // The frame is 1080 square on a screen 1920 high, so the centred rectangle starts at (1920 -
    // 1080) / 2 = 420.
    EXPECT_EQ(rect, engine::Rect(0, 420, 1080, 1080));
    std::optional<engine::Ref<engine::Texture2D>> png = ReadPng(p.ScreenshotPath());
    ASSERT_TRUE(png.has_value());
    const engine::Texture2D& picture = *png->Get();
    ASSERT_EQ(picture.width(), 1080);
    ASSERT_EQ(picture.height(), 1080);
    // The picture's top row (the file's first) is frame row 1499; its bottom row frame row 420.
    EXPECT_EQ(engine::Color32(picture.GetPixel(7, 1079)), phototest::PatternAt(7, 1499));
    // Picture row r is frame row 420 + r, so row 0 is 420 and row 1079 is 1499. Checking both ends
    // catches a picture stored upside down or moved.
    EXPECT_EQ(engine::Color32(picture.GetPixel(300, 0)), phototest::PatternAt(300, 420));
}

INSTANTIATE_TEST_SUITE_P(
    CameraMenuController, CaptureRectangle,
    ::testing::Values(RectCase{"SquareFrameSpanningTheWidth", nullptr},
                      RectCase{"DoubleSizeAtHalfScale",
                               [](engine::RectTransform& grid) {
                                   grid.SetAnchorMin({0.5f, 0.5f});
                                   grid.SetAnchorMax({0.5f, 0.5f});
                                   // 2160 at a scale of 0.5 is 1080 on screen. A rectangle taken
                                   // from the size alone would be twice too large.
                                   grid.SetSizeDelta({2160, 2160});
                                   grid.SetAnchoredPosition({0, 0});
                                   grid.transform()->SetLocalScale({0.5f, 0.5f, 1});
                               }},
                      // Kept as it was meant: the picture is centred even when the frame is not.
                      RectCase{"FrameMovedOffCentre",
                               [](engine::RectTransform& grid) {
                                   grid.SetAnchorMin({0.5f, 0.5f});
                                   grid.SetAnchorMax({0.5f, 0.5f});
                                   grid.SetSizeDelta({1080, 1080});
                                   // The frame's centre is at 960 + 300 = 1260 and its lower edge
                                   // at 1260 - 540 = 720, yet the rectangle expected still starts
                                   // at 420.
                                   grid.SetAnchoredPosition({0, 300});
                               }}),
    testkit::CaseName());

TEST(CameraMenuController, ACaptureEmptiesThePreviewAndReplacesTheOneScreenshotFile) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    // This texture is not the mandala's, so the preview owns it and the capture has to clear both
    // the sprite and the texture.
    p.photo->captureScreenshot.SetPreviewScreenShotWithTexture(engine::Texture2D::Create(30, 10));
    PhotoScene::PaintFrame();
    Capture(p);
    EXPECT_EQ(p.preview->sprite.Get(), nullptr);
    EXPECT_FALSE(p.preview->enabled());
    const std::string expected =
        engine::Path::Combine(engine::Application::GetTemporaryCachePath(), "screenshot.png");
    EXPECT_EQ(p.photo->captureScreenshot.lastScreenshotLocation, expected);

    // The next capture's frame is drawn as one plain colour.
    engine::Engine::AddPhaseHook(engine::EnginePhase::Render,
                                 [] { engine::FrameBuffer::Screen().Clear(engine::Color32(9, 9, 9, 255)); });
    Capture(p);
    // The same path as before, so the location alone cannot show that a new picture was written;
    // the plain colour read back below does.
    EXPECT_EQ(p.photo->captureScreenshot.lastScreenshotLocation, expected);
    EXPECT_EQ(engine::File::ListFiles(engine::Application::GetTemporaryCachePath(), "*.png").size(), 1u);
    std::optional<engine::Ref<engine::Texture2D>> png = ReadPng(expected);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(engine::Color32(png->Get()->GetPixel(0, 0)), engine::Color32(9, 9, 9, 255));
}

TEST(CameraMenuController, TenCapturesAndPreviewsLeaveNoTexturesOrSpritesBehind) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    p.photo->CaptureScreenshotToTexture();
    // One frame is enough, as the capture routine waits once, for the end of the frame. The
    // mandala texture it leaves stays alive, so it must exist before the count is taken.
    p.world().Step();
    const std::size_t live = engine::RenderAssets::liveCount();
    for (int i = 0; i < 10; ++i) {
        // Each pass replaces the mandala texture, one destroyed for one created, so the live count
        // must come back to the same number.
        p.photo->CaptureScreenshotToTexture();
        p.world().Step();
        p.photo->ShowMandalaPreview();
        // Capture empties the preview, and this texture and its sprite go with it.
        // ClearScreenshotPreviewImage then runs on a preview that is already empty.
        p.photo->captureScreenshot.SetPreviewScreenShotWithTexture(engine::Texture2D::Create(8, 8));
        Capture(p);
        p.photo->ClearScreenshotPreviewImage();
    }
    EXPECT_EQ(engine::RenderAssets::liveCount(), live);
}

TEST(CameraMenuController, AScreenshotThatCannotBeWrittenLeavesNoPathToShareAndTheUiUsable) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    PhotoScene::PaintFrame();
    Capture(p);
    // A path must be there first; otherwise the empty one after the failed capture would prove
    // nothing.
    ASSERT_FALSE(p.photo->captureScreenshot.lastScreenshotLocation.empty());

    // A cache "folder" under a plain file: nothing can be written there, not even by root.
    const std::filesystem::path blocker = p.world().dataFolder() / "not-a-folder";
    engine::File::WriteAllText(blocker.string(), "x");
    engine::Application::SetTemporaryCachePath((blocker / "cache").string());
    p.world().log().AllowError("not-a-folder");
    // This line comes from the capture record's failed write, the next from the share request that
    // is then given an empty path.
    p.world().log().ExpectError("The screenshot could not be written");
    p.world().log().ExpectError("No screenshot to share");
    Capture(p);
    EXPECT_TRUE(p.photo->captureScreenshot.lastScreenshotLocation.empty());

    // With an empty path the service reports the failure inside this call, so the input block and
    // the pressed flag must be gone without a frame in between.
    p.photo->ShowShareOption();
    EXPECT_FALSE(p.InputBlocked());
    EXPECT_FALSE(p.photo->shareOptionPressed());
    // A share that failed is still reported, once.
    EXPECT_EQ(p.analytics->Of("screenShotShared").size(), 1u);
}

// ---- Share panel ----

TEST(CameraMenuController, TheSharePanelStartsOneHeightDownAndSlidesUpOnUnscaledTime) {
    PhotoScene p;
    p.photo->SetSharePanelStartPosition();
    // Both edges move up by the panel's height: the panel starts with offsets of -300 and 0 and
    // ends with 0 and 300.
    ExpectOffsets(p.sharePanel, {0, -PhotoScene::kSharePanelHeight}, {0, 0});
    engine::Time::SetTimeScale(0.0f);
    p.photo->StartCoroutine(p.photo->AnimateSharePanelUp());
    // Starting the routine already moves the panel by one frame: 0.0625 / 0.35 is about 0.18 of
    // the way, which leaves it near -246.4.
    EXPECT_NEAR(p.sharePanel->offsetMin().y, -300.0f * (1.0f - 0.0625f / 0.35f), 1e-2f);
    // 0.35 / 0.0625 = 5.6, so the slide is over within these seven frames.
    p.world().Step(7);
    ExpectOffsets(p.sharePanel, {0, 0}, {0, PhotoScene::kSharePanelHeight});
}

// ---- Analytics ----

TEST(CameraMenuController, ACaptureReportsTheZoomWithTwoDecimalsAndTheShapeByName) {
    PhotoScene p;
    p.photo->ShowCaptureUI();
    ToggleAndSettle(p);
    p.s.log.entries.clear();
    // No frame runs after this call, so both the animation and the event must come from the call
    // itself.
    p.photo->DoCapture();
    EXPECT_EQ(p.s.log.Plays(), Names{"doCapture"});
    EXPECT_EQ(p.analytics->Of("screenShotTaken"), Names{std::string("screenShotTaken ") + kCommonKeys +
                                                        "PauseMenu zoomLevel 1.00 captureSize Square"});

    p.analytics->events.clear();
    // Built directly with values unlike the fixture's, so a field filled from the scene would
    // show. 1.5 must be written as 1.50, keeping the last zero.
    ScreenshotTakenEvent("L2", "L2_Chunk1", "S", "T", ImageSource::MandalaView, 1.5f, CaptureSize::FullScreen)
        .PostEvent();
    EXPECT_EQ(p.analytics->events, Names{"screenShotTaken levelName L2 chunkName L2_Chunk1 sceneName S "
                                         "cameraTargetName T imageSource MandalaView zoomLevel 1.50 "
                                         "captureSize FullScreen"});
}
