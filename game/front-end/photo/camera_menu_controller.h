#pragma once
// CameraMenuController: the scene's photo-mode service. It keeps where the mode was entered from, the
// frame shape and whether a share is pending; lays out the viewfinder for the screen shape; runs the
// flash and the capture; slides the share panel in; hands shares and gallery saves to
// SocialNetworkService; and reports the mode's analytics events. What the mode's screens show is
// authored: each entry and exit plays one of seven bookmarks on the scene's sequencer.
//
// Photo mode's own animations run on unscaled time, so they go on while the flash holds the game
// still. The flash stops game time; every way out of the mode gives it back.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "engine/reflect/enum_names.h"
#include "engine/threading/copy_on_write_list.h"
#include "game/front-end/photo/capture_screenshot.h"
#include "tavik-common/core/General/service.h"

namespace engine {
class Button;
class CanvasGroup;
class CanvasScaler;
class Component;
class GameObject;
class Image;
class RectTransform;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {
class Bookmark;
}  // namespace GameLogic

class CameraPanController;
class GameText;

class CameraMenuController : public Service<CameraMenuController> {
  public:
    enum class CaptureSize : std::int32_t { FullScreen = 0, Square = 1 };
    enum class ImageSource : std::int32_t { FinishLevel = 0, PauseMenu = 1, MandalaView = 2 };

    static constexpr const char* CAMERA_UI_CAPTURE = "ui_camera_take_pic";
    static constexpr const char* CAMERA_GAME_PAUSE = "game_camera_pause";
    static constexpr const char* CAMERA_GAME_UNPAUSE = "game_camera_unpause";

    static std::string NameOf(CaptureSize size);
    static std::string NameOf(ImageSource source);

    /// Render layers hidden from the main camera while the capture UI is open.
    int layersToDisable = 0;
    engine::Ref<GameLogic::Bookmark> showCaptureMenuBookmark;
    engine::Ref<GameLogic::Bookmark> hideCaptureMenuBookmark;
    engine::Ref<GameLogic::Bookmark> hideShareMenuBookmark;
    engine::Ref<GameLogic::Bookmark> hideShareMenuFromLevelCompleteBookmark;
    engine::Ref<GameLogic::Bookmark> doCaptureBookmark;
    engine::Ref<GameLogic::Bookmark> hideCaptureMenuFromLevelCompleteBookmark;
    engine::Ref<GameLogic::Bookmark> showMandalaScreenshotPreview;
    /// Easing of the frame-shape animation and of the share panel's slide, over 0..1.
    engine::AnimationCurve screenshotScaleCurve;
    /// Kept for the scene; no code reads it.
    engine::Ref<engine::Button> pauseMenuCameraButton;
    CaptureScreenshot captureScreenshot;
    engine::Ref<engine::RectTransform> shareBottomPanel;
    engine::Ref<engine::RectTransform> shareBottomButtonsGroup;
    float shareBottomPanelAnimateTime = 0.35f;
    engine::Ref<engine::GameObject> shareButton;
    /// The capture UI; its rectangle is the area the viewfinder is fitted into.
    engine::Ref<engine::CanvasGroup> captureButtonCanvasGroup;
    /// The viewfinder frame; its on-screen size is what a capture takes.
    engine::Ref<engine::RectTransform> gridRectTransform;
    /// The dark margins around the frame; always given the frame's offsets.
    engine::Ref<engine::RectTransform> blackBordersRectTransform;
    engine::Ref<engine::RectTransform> captureButtonsGroup;
    /// The frame-shape toggle.
    engine::Ref<engine::Image> squareButton;
    float flashDuration = 0.25f;
    engine::Ref<engine::Image> whiteBgImage;
    float animateSquareTime = 0.4f;
    std::string cameraZoomHintID_touch;
    std::string cameraZoomHintID_mouse;
    engine::Ref<GameText> cameraZoomHintText;
    /// Kept for the scene; no code reads it.
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Image> squareButtonImage;
    /// The toggle's icon while the frame is full screen (it offers the square), and while it is square.
    engine::Ref<engine::Sprite> squareSprite;
    engine::Ref<engine::Sprite> fullScreenSprite;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Called by code.
    void ShowCaptureUIFromLevelComplete();
    void ShowMandalaPreview();
    void CaptureScreenshotToTexture();
    void ShareSuccess(const std::string& response);
    void ShareFailed(const std::string& response);
    void OnScreenSizeChanged();
    void UpdateViewfinderSize(float param);

    // Bound to the mode's controls or called by name from the bookmarks' logic.
    void ShowCaptureUI();
    void HideCaptureUI();
    void HideShareUI();
    void DoCapture();
    engine::Routine CameraFlash();
    void ShowShareOption();
    void SaveScreenshotToCameraRoll();
    void SaveToGallery();
    void SetSharePanelStartPosition();
    engine::Routine AnimateSharePanelUp();
    void ToggleLetterBox();
    void ClearScreenshotPreviewImage();
    void DisableInput();
    void PlayCameraCaptureAudio();
    void PauseGameAudioEvent();
    void UnPauseGameAudioEvent();

    CaptureSize captureSize() const { return _captureSize; }
    ImageSource imageSource() const { return _imageSource; }
    bool cameFromLevelComplete() const { return _cameFromLevelComplete; }
    bool showMandalaScreenshot() const { return _showMandalaScreenshot; }
    bool shareOptionPressed() const { return _shareOptionPressed; }
    engine::Vector2 squareFrameBorderSize() const { return _squareFrameBorderSize; }
    /// The scene's mandala component, or none.
    engine::Component* mandalaController() const { return _mandalaController.Get(); }

    static void RegisterType(engine::TypeBuilder<CameraMenuController>& builder);

  private:
    void EnterCaptureUI();
    void SetToggleIcon();
    engine::Routine AnimateLetterBox();
    void PlayBookmark(const engine::Ref<GameLogic::Bookmark>& bookmark);
    void EndLevel();
    void RestoreTimeScale();
    void PostModeEnabledEvent() const;
    void PostTakenEvent() const;
    void PostSharedEvent(const std::string& response, bool success) const;
    std::string ChunkName(const std::string& levelName) const;
    static std::string LevelName();
    static float ZoomLevel();

    engine::Ref<CameraPanController> _cameraPanController;
    bool _cameFromLevelComplete = false;
    bool _showMandalaScreenshot = false;
    engine::Ref<engine::Component> _mandalaController;
    engine::Vector2 _squareFrameBorderSize{0.0f, 0.0f};
    CaptureSize _captureSize = CaptureSize::FullScreen;
    bool _shareOptionPressed = false;
    ImageSource _imageSource = ImageSource::FinishLevel;

    bool _animatingLetterBox = false;
    bool _timeFrozenByFlash = false;
    bool _subscribedToSharing = false;
    engine::CopyOnWriteList<std::function<void(const std::string&)>>::Handle _successHandle = 0;
    engine::CopyOnWriteList<std::function<void(const std::string&)>>::Handle _failedHandle = 0;
};

template <>
struct engine::EnumNames<CameraMenuController::CaptureSize> {
    static constexpr engine::EnumName values[] = {{"FullScreen", 0}, {"Square", 1}};
};

template <>
struct engine::EnumNames<CameraMenuController::ImageSource> {
    static constexpr engine::EnumName values[] = {{"FinishLevel", 0}, {"PauseMenu", 1}, {"MandalaView", 2}};
};
