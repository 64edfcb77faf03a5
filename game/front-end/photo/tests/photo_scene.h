#pragma once
// Photo mode on a 1080 x 1920 screen, as the levels author it: a full-screen capture canvas group
// holding the viewfinder grid, the black borders, the capture-button row and the frame toggle; the
// white flash (inactive); the share panel sliding up from the bottom with its button row; the preview
// image; the seven bookmarks, each recording its play; a main camera carrying the pan controller; the
// flow and progress services (level "L1", checkpoint 3); and a recording analytics provider. Frames are
// 1/16 s, so every elapsed time is exact. The finished frame holds a pattern that names each pixel's
// row and column, so a read rectangle can be told from any other.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/text/game_text.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "game/front-end/photo/social_network_service.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/register_camera_types.h"
#include "platform/android-plugins/device_utils_plugin.h"
#include "platform/android-plugins/native_sharing_plugin.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_os.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/recording_analytics.h"

namespace phototest {

using Names = std::vector<std::string>;

using RecordingAnalytics = testkit::RecordingAnalytics;

/// The pixel pattern of the finished frame: red and green the column and row modulo 256, blue the row
/// over 256.
inline engine::Color32 PatternAt(int x, int y) {
    return engine::Color32(static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                           static_cast<std::uint8_t>(y / 256), 255);
}

struct PhotoOptions {
    int width = 1080;
    int height = 1920;
    bool withSharing = true;
    bool withMandala = false;
    /// Runs as on Android, with the sharing and device plugins' stand-ins.
    bool android = false;
    /// The Android API level the OS reports.
    int sdk = platform::android::kDefaultSdkInt;
};

struct PhotoScene {
    frontendtest::FrontEndScene s{1.0f / 16.0f};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    engine::Camera* camera = nullptr;
    CameraPanController* pan = nullptr;
    SocialNetworkService* sharing = nullptr;
    PauseMenuController* menu = nullptr;
    GameFlowService* flow = nullptr;
    PlayerProgressService* progress = nullptr;
    CameraMenuController* photo = nullptr;
    engine::CanvasGroup* captureGroup = nullptr;
    engine::RectTransform* grid = nullptr;
    engine::RectTransform* borders = nullptr;
    engine::RectTransform* captureRow = nullptr;
    engine::RectTransform* shareRow = nullptr;
    engine::RectTransform* sharePanel = nullptr;
    engine::Image* toggle = nullptr;
    engine::Image* white = nullptr;
    engine::Image* preview = nullptr;
    engine::GameObject* shareButton = nullptr;
    GameText* hint = nullptr;
    engine::Sprite* squareSprite = nullptr;
    engine::Sprite* fullScreenSprite = nullptr;
    std::unique_ptr<platform::android_plugins::NativeSharingPlugin> sharingPlugin;
    std::unique_ptr<platform::android_plugins::DeviceUtilsPlugin> devicePlugin;

    static constexpr int kHiddenLayers = 1 << 5;
    static constexpr float kSharePanelHeight = 300.0f;

    explicit PhotoScene(const PhotoOptions& options = {}) {
        RegisterCameraTypes();
        engine::Screen::SetSize(options.width, options.height);
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) scene->name = "L1";
        GameAnalytics::SetAnalyticsProvider(analytics);
        if (options.android) {
            engine::Application::SetPlatform(engine::RuntimePlatform::Android);
            sharingPlugin = std::make_unique<platform::android_plugins::NativeSharingPlugin>(
                platform::android_plugins::NativeSharingPlugin::Options{world().dataFolder() / "gallery"});
            devicePlugin = std::make_unique<platform::android_plugins::DeviceUtilsPlugin>();
            platform::android::AndroidBridge::Get().SetStaticField(
                platform::android::kBuildVersionClass, platform::android::kSdkIntField,
                platform::android::JavaValue::Int(options.sdk));
        }

        engine::GameObject* cameraObject = world().Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        pan = cameraObject->AddComponent<CameraPanController>();

        if (options.withSharing) sharing = world().Spawn<SocialNetworkService>("GlobalComponents");
        menu = world().Spawn<PauseMenuController>("Pause Menu");
        flow = world().Spawn<GameFlowService>("Game Flow");
        // No title card; a map that holds no level, so the level's end changes no scene.
        flow->enableStartSequence = false;
        flow->levelMap = engine::Ref<LevelMap>(engine::Object::Create<LevelMap>());
        progress = world().Spawn<PlayerProgressService>("Progress");
        progress->currentCheckpoint = 3;
        if (options.withMandala) {
            // A component registered under the mandala's name stands for the scene's mandala.
            engine::TypeRegistry::Register<MandalaStandIn>("MandalaController", "tests");
            world().Spawn<MandalaStandIn>("Mandala");
        }

        engine::GameObject* photoObject = world().Create("Photo Mode");
        photoObject->SetActive(false);
        photo = photoObject->AddComponent<CameraMenuController>();
        BuildUi();
        photoObject->SetActive(true);
        world().Step();
    }

    ~PhotoScene() {
        GameAnalytics::SetAnalyticsProvider(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }

    testkit::TestWorld& world() { return s.world(); }

    /// Fills the finished frame with the pattern, now and after every frame drawn from now on (a capture
    /// has its frame drawn, which would paint the scene's UI over the pattern).
    static void PaintFrame() {
        Fill();
        engine::Engine::AddPhaseHook(engine::EnginePhase::Render, [] { Fill(); });
    }

    static void Fill() {
        engine::FrameBuffer& frame = engine::FrameBuffer::Screen();
        frame.Resize(engine::Screen::width(), engine::Screen::height(), false);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) frame.SetPixel(x, y, PatternAt(x, y));
    }

    std::string ScreenshotPath() const {
        return photo->captureScreenshot.ScreenshotLocation("screenshot.png");
    }

    /// Whether the host's input blocker is up.
    bool InputBlocked() const { return s.blocker->gameObject()->activeSelf(); }

    /// Whether the pan controller is still in camera mode once its zoom back (0.3 s) has run.
    bool InCameraModeAfterZoomBack() {
        world().Step(8);
        return pan->IsInCameraMode();
    }

    class MandalaStandIn : public engine::Behaviour {};

  private:
    engine::RectTransform* Stretch(std::string_view name, engine::GameObject* parent) {
        return s.ui.Rect(name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, parent);
    }

    void BuildUi() {
        engine::RectTransform* captureUi = Stretch("Capture UI", nullptr);
        captureGroup = captureUi->gameObject()->AddComponent<engine::CanvasGroup>();
        grid = Stretch("Grid", captureUi->gameObject());
        borders = Stretch("Black Borders", captureUi->gameObject());
        captureRow = s.ui.Rect("Capture Buttons", {0.5f, 0.0f}, {0.5f, 0.0f}, {-100.0f, 0.0f},
                               {100.0f, 200.0f}, captureUi->gameObject());
        toggle = s.ui.ImageAt("Square Button", 0, 0, 100, 100, engine::Color(1, 1, 1, 1),
                              captureRow->gameObject());
        sharePanel =
            s.ui.Rect("Share Panel", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kSharePanelHeight});
        shareRow = s.ui.Rect("Share Buttons", {0.5f, 0.0f}, {0.5f, 0.0f}, {-100.0f, 0.0f}, {100.0f, 200.0f},
                             sharePanel->gameObject());
        shareButton = s.ui.Box("Share Button", 0, 0, 100, 100, shareRow->gameObject())->gameObject();
        white = s.ui.ImageAt("White", 0, 0, 10, 10, engine::Color(1, 1, 1, 0));
        white->gameObject()->SetActive(false);
        preview = s.ui.ImageAt("Preview", 0, 0, 10, 10, engine::Color(1, 1, 1, 1));

        squareSprite = Sprite("Square Icon");
        fullScreenSprite = Sprite("Full Screen Icon");

        photo->layersToDisable = kHiddenLayers;
        photo->showCaptureMenuBookmark = s.Bookmark("showCapture");
        photo->hideCaptureMenuBookmark = s.Bookmark("hideCapture");
        photo->hideShareMenuBookmark = s.Bookmark("hideShare");
        photo->hideShareMenuFromLevelCompleteBookmark = s.Bookmark("hideShareFromLevelComplete");
        photo->doCaptureBookmark = s.Bookmark("doCapture");
        photo->hideCaptureMenuFromLevelCompleteBookmark = s.Bookmark("hideCaptureFromLevelComplete");
        photo->showMandalaScreenshotPreview = s.Bookmark("showMandala");
        photo->screenshotScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        photo->captureScreenshot.screenshotPreview = preview;
        photo->shareBottomPanel = sharePanel;
        photo->shareBottomButtonsGroup = shareRow;
        photo->shareButton = shareButton;
        photo->captureButtonCanvasGroup = captureGroup;
        photo->gridRectTransform = grid;
        photo->blackBordersRectTransform = borders;
        photo->captureButtonsGroup = captureRow;
        photo->squareButton = toggle;
        photo->whiteBgImage = white;
        photo->squareButtonImage = toggle;
        photo->squareSprite = squareSprite;
        photo->fullScreenSprite = fullScreenSprite;
        photo->cameraZoomHintID_touch = "hint_touch";
        photo->cameraZoomHintID_mouse = "hint_mouse";
        hint = s.ui.LabelAt("Zoom Hint", 0, 0, 100, 20, "", 10)->gameObject()->AddComponent<GameText>();
        photo->cameraZoomHintText = hint;
    }

    engine::Sprite* Sprite(const char* name) {
        engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
        engine::Sprite* sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4));
        sprite->name = name;
        return sprite;
    }
};

}  // namespace phototest
