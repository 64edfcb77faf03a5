/*
 * Runs the photo mode: entering it, framing the picture, the capture flash, saving and sharing,
 * with an analytics event for entering, taking and sharing. The entry methods record where the
 * player came from, and that choice later decides which bookmark closes the mode and whether the
 * level ends. The flash stops game time and leaves it stopped; the hide methods and OnDestroy
 * start it again, with _timeFrozenByFlash as the shared marker. Sharing turns UI input off until
 * one of the two result handlers turns it on. Fades and slides use unscaled time, so they also run
 * while the game is stopped.
 */
#include "game/front-end/photo/camera_menu_controller.h"

#include <algorithm>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/editions/analytics/events/screenshot_mode_enabled_event.h"
#include "game/editions/analytics/events/screenshot_shared_event.h"
#include "game/editions/analytics/events/screenshot_taken_event.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/text/game_text.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/photo/social_network_service.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_target.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace {

constexpr const char* kLog = "CameraMenuController";
constexpr const char* kMandalaTypeName = "MandalaController";
// Shortest time in unscaled seconds that the screen stays white between the two fades of the
// flash.
constexpr float kHoldTime = 0.1f;

// The scene's mandala, found by its registered type: the mandala screen is optional in a level.
engine::Component* FindMandala() {
    // Goes through all components found in the scene, so it is meant for a single lookup whose
    // result is kept, as Start does.
    std::vector<engine::Component*> components;
    engine::FindObjectsOfType(components);
    for (engine::Component* component : components) {
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*component);
        if (type != nullptr && type->FullName() == kMandalaTypeName) return component;
    }
    return nullptr;
}

// Without a pause menu in the scene, the back event is posted directly, so the request to end the
// menu sound is still made.
void HidePauseMenuAudio() {
    if (PauseMenuController* menu = PauseMenuController::Instance())
        menu->HidePauseMenuAudio();
    else
        AudioEventManager::PostEvent(PauseMenuController::PAUSE_MENU_BACK_EVENT);
}

// Only landscape layouts change the cursor, and only when a cursor object exists; otherwise the
// call does nothing.
void SetCursorShown(bool shown) {
    if (!TavikCommon::OrientationOverrideManager::IsLandscape()) return;
    if (!QNCommon::QNCursor::IsValid()) return;
    if (shown)
        QNCommon::QNCursor::Instance()->ShowCursor();
    else
        QNCommon::QNCursor::Instance()->HideCursor();
}

}  // namespace

std::string CameraMenuController::NameOf(CaptureSize size) {
    return size == CaptureSize::Square ? "Square" : "FullScreen";
}

std::string CameraMenuController::NameOf(ImageSource source) {
    switch (source) {
        case ImageSource::FinishLevel:
            return "FinishLevel";
        case ImageSource::PauseMenu:
            return "PauseMenu";
        case ImageSource::MandalaView:
            return "MandalaView";
    }
    // A value outside the three cases is reported as its number, so 7 becomes "7" and does not
    // pass for a known source.
    return std::to_string(static_cast<int>(source));
}

// Connects the controller to the sharing service and the UI host, looks up the scene objects it
// needs later and lays out the screen once. Sharing, the host, the mandala and the hint text are
// each optional.
void CameraMenuController::Start() {
    if (SocialNetworkService::IsValid()) {
        engine::Ref<SocialNetworkService> sharing = SocialNetworkService::Instance();
        // The listeners hold a Ref and ask it for the controller on every call, so a share result
        // that arrives after the controller is gone is dropped.
        engine::Ref<CameraMenuController> self(this);
        _successHandle = sharing->onShareSuccess.Add([self](const std::string& response) {
            if (CameraMenuController* mode = self.Get()) mode->ShareSuccess(response);
        });
        _failedHandle = sharing->onShareFailed.Add([self](const std::string& response) {
            if (CameraMenuController* mode = self.Get()) mode->ShareFailed(response);
        });
        // Tells OnDestroy that the two handles really came from a subscription.
        _subscribedToSharing = true;
    }

    if (engine::GameObject* button = shareButton.Get())
        button->SetActive(TavikCommon::OrientationOverrideManager::IsPortrait());

    _cameraPanController = engine::Ref<CameraPanController>(engine::FindObjectOfType<CameraPanController>());
    _mandalaController = engine::Ref<engine::Component>(FindMandala());
    // A level without a mandala has nothing to show behind the host's button.
    if (!_mandalaController) {
        if (UIService* host = UIService::Instance()) host->HideManadalaButton();
    }

    if (UIService* host = UIService::Instance()) {
        engine::Ref<CameraMenuController> self(this);
        // No handle is kept for this listener, so the check of the Ref inside it is what covers a
        // size change after this object has gone.
        host->AddScreenSizeChangedListener([self] {
            if (CameraMenuController* mode = self.Get()) mode->OnScreenSizeChanged();
        });
    }
    // The listener only hears later changes, so the first layout is done by hand.
    OnScreenSizeChanged();

    if (GameText* hint = cameraZoomHintText.Get()) {
        hint->textId = TavikCommon::OrientationOverrideManager::IsLandscape() ? cameraZoomHintID_mouse
                                                                              : cameraZoomHintID_touch;
        // The new id has to be set before this: the text data is refreshed for it, and then the
        // label is redrawn from that data.
        hint->RefreshTextData();
        hint->UpdateDisplayText();
    }
}

void CameraMenuController::OnDestroy() {
    // The sharing service may be gone before this object when a scene closes, so it is checked
    // again before the handles are given back.
    if (_subscribedToSharing && SocialNetworkService::IsValid()) {
        engine::Ref<SocialNetworkService> sharing = SocialNetworkService::Instance();
        sharing->onShareSuccess.Remove(_successHandle);
        sharing->onShareFailed.Remove(_failedHandle);
    }
    _subscribedToSharing = false;
    // A flash that stopped the game must not outlive the scene that ran it.
    if (_timeFrozenByFlash) RestoreTimeScale();
    captureScreenshot.Release();
    // The base class goes last, after this class has finished its own cleanup.
    Service<CameraMenuController>::OnDestroy();
}

// --- Layout ---------------------------------------------------------------------------------------

void CameraMenuController::OnScreenSizeChanged() {
    // Fits the viewfinder and the button rows to the area of the capture canvas group. Without
    // that area nothing is changed, and the border from an earlier call stays in use.
    engine::CanvasGroup* group = captureButtonCanvasGroup.Get();
    engine::RectTransform* area = group != nullptr ? engine::RectTransform::Of(group->gameObject()) : nullptr;
    if (area == nullptr) {
        D::Warn(kLog, "No capture canvas group to fit the viewfinder into");
        return;
    }
    const engine::Rect rect = area->rect();
    const float w = rect.width;
    const float h = rect.height;
    // The square uses the shorter side, and what is left over is split evenly. An area of 200 by
    // 100 gives m = 100 and a border of (50, 0); an area of 100 by 200 gives (0, 50).
    const float m = std::min(w, h);
    _squareFrameBorderSize = engine::Vector2((w - m) * 0.5f, (h - m) * 0.5f);

    // In landscape the rows are a third of the height wide, 360 for a height of 1080; in portrait
    // they span the full width.
    const float rowWidth = TavikCommon::OrientationOverrideManager::IsLandscape() ? h / 3.0f : w;
    for (const engine::Ref<engine::RectTransform>& row : {captureButtonsGroup, shareBottomButtonsGroup})
        if (engine::RectTransform* r = row.Get())
            r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, rowWidth);

    if (w > h) {
        if (engine::Image* toggle = squareButton.Get())
            if (engine::RectTransform* r = engine::RectTransform::Of(toggle->gameObject()))
                r->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    }
    // A parameter of 1 puts the frame at the end position of the current shape at once, with no
    // animation.
    UpdateViewfinderSize(1.0f);
}

// Moves the frame between full screen at param 0 or 1 and the square at the other end;
// _captureSize names the shape being moved to. With a border of (50, 0) and the square as target,
// 0.25 gives e = (12.5, 0), so the left and right edges each move in by 12.5. The clamp cuts off a
// curve that overshoots.
void CameraMenuController::UpdateViewfinderSize(float param) {
    const float t = engine::Mathf::Clamp01(param);
    engine::Vector2 from = _squareFrameBorderSize;
    engine::Vector2 to(0.0f, 0.0f);
    // The values start out as square to full screen, so going to the square swaps them.
    if (_captureSize == CaptureSize::Square) std::swap(from, to);
    const engine::Vector2 e(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    engine::RectTransform* grid = gridRectTransform.Get();
    if (grid == nullptr) return;
    grid->SetOffsetMin(e);
    grid->SetOffsetMax(engine::Vector2(-e.x, -e.y));
    // The black borders copy the grid's offsets, so the two cannot drift apart.
    if (engine::RectTransform* borders = blackBordersRectTransform.Get()) {
        borders->SetOffsetMin(grid->offsetMin());
        borders->SetOffsetMax(grid->offsetMax());
    }
}

void CameraMenuController::SetToggleIcon() {
    engine::Image* icon = squareButtonImage.Get();
    if (icon == nullptr) return;
    // The icon shows the shape that the next press would give, not the current one.
    icon->sprite = _captureSize == CaptureSize::Square ? fullScreenSprite : squareSprite;
}

// --- Entering and leaving -------------------------------------------------------------------------

void CameraMenuController::ShowCaptureUI() {
    // Coming from the pause menu means that leaving plays the ordinary hide bookmark and the level
    // goes on.
    _imageSource = ImageSource::PauseMenu;
    _cameFromLevelComplete = false;
    _showMandalaScreenshot = false;
    EnterCaptureUI();
}

// Differs from the pause menu entry by its flag: closing the capture or share UI now also ends the
// level.
void CameraMenuController::ShowCaptureUIFromLevelComplete() {
    _imageSource = ImageSource::FinishLevel;
    _cameFromLevelComplete = true;
    _showMandalaScreenshot = false;
    EnterCaptureUI();
}

// Shared by both live camera entries. Each visit starts in full screen, whatever shape was used
// last, and the grid is set straight to zero offsets instead of going through the animation.
void CameraMenuController::EnterCaptureUI() {
    _captureSize = CaptureSize::FullScreen;
    SetToggleIcon();
    if (engine::RectTransform* grid = gridRectTransform.Get()) {
        grid->SetOffsetMin({0.0f, 0.0f});
        grid->SetOffsetMax({0.0f, 0.0f});
        if (engine::RectTransform* borders = blackBordersRectTransform.Get()) {
            borders->SetOffsetMin(grid->offsetMin());
            borders->SetOffsetMax(grid->offsetMax());
        }
    }
    PlayBookmark(showCaptureMenuBookmark);
    if (CameraPanController* pan = _cameraPanController.Get()) pan->EnableCameraMode();
    // Takes the listed layers out of the main camera's view; HideCaptureUI puts the same bits
    // back. With a mask of 1111 and layers 0100 in binary, the camera draws 1011 in between.
    if (engine::Camera* camera = engine::Camera::main()) camera->cullingMask &= ~layersToDisable;
    PostModeEnabledEvent();
}

// Shows the mandala texture that captureScreenshot already holds, so CaptureScreenshotToTexture
// has to have filled it before. No camera mode is entered and no layers are hidden, since there is
// no live view to frame. The flag set here makes sharing and saving write the texture to disk
// first.
void CameraMenuController::ShowMandalaPreview() {
    _imageSource = ImageSource::MandalaView;
    _cameFromLevelComplete = true;
    _showMandalaScreenshot = true;
    _captureSize = CaptureSize::FullScreen;
    SetToggleIcon();
    captureScreenshot.SetPreviewScreenShotWithTexture(captureScreenshot.mandalaScreenshot.Get());
    PlayBookmark(showMandalaScreenshotPreview);
    PostModeEnabledEvent();
}

// Leaves from the capture view. When the level was already complete, this also ends it and turns
// UI input off while that happens.
void CameraMenuController::HideCaptureUI() {
    if (_cameFromLevelComplete) {
        PlayBookmark(hideCaptureMenuFromLevelCompleteBookmark);
        EndLevel();
        if (UIService* host = UIService::Instance()) host->DisableInput();
    } else {
        PlayBookmark(hideCaptureMenuBookmark);
    }
    // Switches on all bits in layersToDisable, including a layer that was already off before the
    // mode was entered.
    if (engine::Camera* camera = engine::Camera::main()) camera->cullingMask |= layersToDisable;
    if (CameraPanController* pan = _cameraPanController.Get()) pan->RestoreAndDisableCameraMode();
    // A capture froze the game; leaving without the share UI must not leave it frozen.
    if (_timeFrozenByFlash) {
        RestoreTimeScale();
        // Matches the pause event that the flash posted, so it is sent only when the flash did
        // stop the game.
        UnPauseGameAudioEvent();
    }
}

// Leaves from the share view. Time and game sound are resumed without asking whether a flash
// stopped them, unlike in HideCaptureUI.
void CameraMenuController::HideShareUI() {
    RestoreTimeScale();
    UnPauseGameAudioEvent();
    HidePauseMenuAudio();
    if (_cameFromLevelComplete) {
        PlayBookmark(hideShareMenuFromLevelCompleteBookmark);
        EndLevel();
        if (UIService* host = UIService::Instance()) host->DisableInput();
    } else {
        PlayBookmark(hideShareMenuBookmark);
    }
    if (CameraPanController* pan = _cameraPanController.Get()) pan->RestoreAndDisableCameraMode();
}

// Goes to normal speed and not to the scale that was set before the flash. The flag is cleared
// with it, so a later exit does not resume the game a second time.
void CameraMenuController::RestoreTimeScale() {
    engine::Time::SetTimeScale(1.0f);
    _timeFrozenByFlash = false;
}

void CameraMenuController::ClearScreenshotPreviewImage() {
    captureScreenshot.CleanUp();
}

// Stops camera panning only; the UI host's input is switched separately.
void CameraMenuController::DisableInput() {
    if (CameraPanController* pan = _cameraPanController.Get()) pan->DisableInput();
}

void CameraMenuController::PlayBookmark(const engine::Ref<GameLogic::Bookmark>& bookmark) {
    GameLogic::SequencerService::PlayOnLiveService(bookmark.Get());
}

// Without a flow service the level cannot be ended, so this logs an error and the caller carries
// on with its own steps.
void CameraMenuController::EndLevel() {
    if (engine::Ref<GameFlowService> flow = GameFlowService::Instance())
        flow->EndLevel();
    else
        D::Error(kLog, "No game flow service to end the level with");
}

// --- Frame shape ----------------------------------------------------------------------------------

void CameraMenuController::ToggleLetterBox() {
    if (_animatingLetterBox) return;  // one animation at a time; UI input is blocked meanwhile anyway
    // The shape has to change before the animation starts, because UpdateViewfinderSize reads it
    // to know which way to move.
    _captureSize = _captureSize == CaptureSize::FullScreen ? CaptureSize::Square : CaptureSize::FullScreen;
    SetToggleIcon();
    StartCoroutine(AnimateLetterBox());
}

// Blocks UI input, moves the frame along screenshotScaleCurve and then gives input back. The loop
// condition also keeps a zero animateSquareTime from ever being used as a divisor.
engine::Routine CameraMenuController::AnimateLetterBox() {
    _animatingLetterBox = true;
    if (UIService* host = UIService::Instance()) host->DisableInput();
    HidePauseMenuAudio();
    float elapsed = 0.0f;
    while (elapsed < animateSquareTime) {
        elapsed += engine::Time::unscaledDeltaTime();
        UpdateViewfinderSize(
            engine::Mathf::Clamp01(screenshotScaleCurve.Evaluate(elapsed / animateSquareTime)));
        co_yield nullptr;
    }
    if (UIService* host = UIService::Instance()) host->EnableInput();
    _animatingLetterBox = false;
}

// --- Flash and capture ----------------------------------------------------------------------------

void CameraMenuController::DoCapture() {
    PlayBookmark(doCaptureBookmark);
    // Posted as soon as the bookmark has been asked for, so the event says that a picture was
    // requested, not that its file has been written.
    PostTakenEvent();
}

// Freezes the game, fades to white and back, then saves the picture. The game is still frozen when
// this ends, so that the share view opens over a still scene; resuming is left to the methods that
// close the mode.
engine::Routine CameraMenuController::CameraFlash() {
    SetCursorShown(false);
    float elapsed = 0.0f;
    engine::Time::SetTimeScale(0.0f);
    // Set together with the time scale, so that leaving or destroying the controller halfway
    // through still restarts time.
    _timeFrozenByFlash = true;
    PauseGameAudioEvent();
    // Lets the current frame finish before the shutter sound and the flash begin.
    co_yield engine::WaitForEndOfFrame();

    PlayCameraCaptureAudio();
    // Both colours are white and differ only in alpha, so the fade changes the opacity without a
    // grey tint.
    const engine::Color start(1.0f, 1.0f, 1.0f, 0.0f);
    const engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Image* flash = whiteBgImage.Get();
    if (flash != nullptr) flash->gameObject()->SetActive(true);

    while (elapsed < flashDuration) {
        // Scaled time stands still here, so a loop on it would never end. Time is added before it
        // is used: with a duration of 0.2 s and frames of 0.125 s, k is 0.625 and then 1.25
        // clamped to 1, so the fade reaches full white.
        elapsed += engine::Time::unscaledDeltaTime();
        const float k = engine::Mathf::Clamp01(elapsed / flashDuration);
        if (flash != nullptr) flash->color = start + (white - start) * k;
        co_yield nullptr;
    }

    elapsed = 0.0f;
    // A do loop holds the white for at least one frame, even when that frame alone is longer than
    // kHoldTime.
    do {
        elapsed += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    } while (elapsed < kHoldTime);

    // The capture buttons vanish while the screen is white, so the player does not see them go and
    // they are not in the saved picture.
    if (engine::CanvasGroup* group = captureButtonCanvasGroup.Get()) group->SetAlpha(0.0f);
    elapsed = 0.0f;
    while (elapsed < flashDuration) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float k = engine::Mathf::Clamp01(elapsed / flashDuration);
        if (flash != nullptr) flash->color = white + (start - white) * k;
        co_yield nullptr;
    }
    // The overlay is switched off before the capture below, which keeps it out of the picture.
    if (flash != nullptr) flash->gameObject()->SetActive(false);

    if (engine::RectTransform* grid = gridRectTransform.Get()) {
        const engine::Rect rect = grid->rect();
        const engine::Vector3 scale = grid->lossyScale();
        // The grid's size is in canvas units, and its world scale turns it into screen pixels.
        const float pw = rect.width * scale.x;
        const float ph = rect.height * scale.y;
        // The frame is centred, so half of the remaining space on each axis gives the corner. On a
        // screen of 1920 by 1080, a square of 1080 starts at (420, 0).
        captureScreenshot.SetCaptureRect((static_cast<float>(engine::Screen::width()) - pw) * 0.5f,
                                         (static_cast<float>(engine::Screen::height()) - ph) * 0.5f, pw, ph);
    }
    // The cursor is shown again only after this yield, so it stays hidden while the picture is
    // being taken.
    co_yield captureScreenshot.SaveScreenshotToDisk();
    SetCursorShown(true);
}

// Keeps the mandala as a texture only; the file is written later, when the player chooses to share
// or save it.
void CameraMenuController::CaptureScreenshotToTexture() {
    StartCoroutine(captureScreenshot.CaptureMandalaToTexture());
}

// --- Share panel ----------------------------------------------------------------------------------

void CameraMenuController::SetSharePanelStartPosition() {
    engine::RectTransform* panel = shareBottomPanel.Get();
    if (panel == nullptr) return;
    // Puts the panel one full height below its resting place. For a height of 300, the offsets run
    // from -300 to 0.
    const float h = panel->sizeDelta().y;
    panel->SetOffsetMax({0.0f, 0.0f});
    panel->SetOffsetMin({0.0f, -h});
}

// Slides the panel up from the position set by SetSharePanelStartPosition. Both edges move by the
// same amount, so the height stays constant: with h = 300 and k = 0.25 they are at 75 and -225,
// still 300 apart.
engine::Routine CameraMenuController::AnimateSharePanelUp() {
    float elapsed = 0.0f;
    engine::RectTransform* panel = shareBottomPanel.Get();
    if (panel == nullptr) co_return;
    const float h = panel->sizeDelta().y;
    while (elapsed < shareBottomPanelAnimateTime) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float k =
            engine::Mathf::Clamp01(screenshotScaleCurve.Evaluate(elapsed / shareBottomPanelAnimateTime));
        // The panel is looked up again each frame, because it may have been destroyed while the
        // routine was suspended.
        if (engine::RectTransform* live = shareBottomPanel.Get()) {
            live->SetOffsetMax({0.0f, h * k});
            live->SetOffsetMin({0.0f, -h * (1.0f - k)});
        }
        co_yield nullptr;
    }
}

// --- Sharing --------------------------------------------------------------------------------------

void CameraMenuController::ShowShareOption() {
    // Input stays off until ShareSuccess or ShareFailed turns it on, so each path from here has to
    // end in one of them.
    if (UIService* host = UIService::Instance()) host->DisableInput();
    // The mandala exists only in memory up to now, so it is written before the file location is
    // handed over below.
    if (_showMandalaScreenshot) captureScreenshot.SaveMandalaTextureToDisk();
    // Marks a share as waiting for its answer; OnApplicationFocus relies on it.
    _shareOptionPressed = true;
    if (!SocialNetworkService::IsValid()) {
        SocialNetworkService::Instance();  // the service's own missing line
        // A missing service takes the normal failure path, which gives input back and reports the
        // failed share.
        ShareFailed("");
        return;
    }
    SocialNetworkService::Instance()->ShowShareOptions(captureScreenshot.lastScreenshotLocation);
}

// Does not mark a share as pending, so regaining focus during a save is not taken for a failure.
void CameraMenuController::SaveScreenshotToCameraRoll() {
    if (UIService* host = UIService::Instance()) host->DisableInput();
    if (_showMandalaScreenshot) captureScreenshot.SaveMandalaTextureToDisk();
    SaveToGallery();
}

void CameraMenuController::SaveToGallery() {
    if (!SocialNetworkService::IsValid()) {
        SocialNetworkService::Instance();  // the service's own missing line
        ShareFailed("");
        return;
    }
    SocialNetworkService::Instance()->SaveToGallery(captureScreenshot.lastScreenshotLocation);
}

// Shared end of sharing and saving to the gallery, since both report through the same service
// events.
void CameraMenuController::ShareSuccess(const std::string& response) {
    if (UIService* host = UIService::Instance()) host->EnableInput();
    // The answer has arrived, so the next return of focus must not report a second one.
    _shareOptionPressed = false;
    PostSharedEvent(response, true);
}

void CameraMenuController::ShareFailed(const std::string& response) {
    if (UIService* host = UIService::Instance()) host->EnableInput();
    _shareOptionPressed = false;
    PostSharedEvent(response, false);
}

// Coming back to the game with a share still unanswered counts as a failure with an empty
// response. Otherwise UI input would stay off after a share dialog that closed without reporting
// anything.
void CameraMenuController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && _shareOptionPressed) ShareFailed("");
}

// --- Sounds ---------------------------------------------------------------------------------------

void CameraMenuController::PlayCameraCaptureAudio() {
    AudioEventManager::PostEvent(CAMERA_UI_CAPTURE);
}
void CameraMenuController::PauseGameAudioEvent() {
    AudioEventManager::PostEvent(CAMERA_GAME_PAUSE);
}
// Counterpart of PauseGameAudioEvent; the hide methods post it when they let the game run again.
void CameraMenuController::UnPauseGameAudioEvent() {
    AudioEventManager::PostEvent(CAMERA_GAME_UNPAUSE);
}

// --- Analytics ------------------------------------------------------------------------------------

std::string CameraMenuController::LevelName() {
    if (engine::Ref<GameFlowService> flow = GameFlowService::Instance()) return flow->GetCurrentLevelName();
    return {};
}

// Level "L1" at checkpoint 3 becomes "L1_Chunk3". Without a progress service the checkpoint counts
// as 1.
std::string CameraMenuController::ChunkName(const std::string& levelName) const {
    const int checkpoint =
        PlayerProgressService::IsValid() ? PlayerProgressService::Instance()->currentCheckpoint : 1;
    return levelName + "_Chunk" + std::to_string(checkpoint);
}

// Asks the pan controller's current instance, not the one cached in Start, and reports 1 when
// there is none.
float CameraMenuController::ZoomLevel() {
    return CameraPanController::IsValid() ? CameraPanController::Instance()->GetCurrentZoomLevel() : 1.0f;
}

namespace {

std::string SceneName() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->name : std::string();
}

}  // namespace

// Uses _imageSource, so each entry method sets that field before it gets here.
void CameraMenuController::PostModeEnabledEvent() const {
    const std::string level = LevelName();
    ScreenshotModeEnabledEvent(level, ChunkName(level), SceneName(),
                               CameraTarget::GetFormattedCurrentCameraTargetName(), _imageSource)
        .PostEvent();
}

// Adds the zoom and the frame shape to what the entry event carries.
void CameraMenuController::PostTakenEvent() const {
    const std::string level = LevelName();
    ScreenshotTakenEvent(level, ChunkName(level), SceneName(),
                         CameraTarget::GetFormattedCurrentCameraTargetName(), _imageSource, ZoomLevel(),
                         _captureSize)
        .PostEvent();
}

// Source, zoom and shape are read when the result arrives, not stored with the picture, so they
// describe the state at that moment.
void CameraMenuController::PostSharedEvent(const std::string& response, bool success) const {
    const std::string level = LevelName();
    ScreenshotSharedEvent(
        level, ChunkName(level), SceneName(), CameraTarget::GetFormattedCurrentCameraTargetName(),
        _imageSource, ZoomLevel(), _captureSize, response,
        success ? ScreenshotSharedEvent::ShareResult::Success : ScreenshotSharedEvent::ShareResult::Failure)
        .PostEvent();
}

// --- Registration ---------------------------------------------------------------------------------

void CameraMenuController::RegisterType(engine::TypeBuilder<CameraMenuController>& builder) {
    // These strings are the names by which stored field values and calls by name find their
    // members, so renaming a member in code should leave its string alone unless the data changes
    // too.
    builder.Field("layersToDisable", &CameraMenuController::layersToDisable)
        .Field("showCaptureMenuBookmark", &CameraMenuController::showCaptureMenuBookmark)
        .Field("hideCaptureMenuBookmark", &CameraMenuController::hideCaptureMenuBookmark)
        .Field("hideShareMenuBookmark", &CameraMenuController::hideShareMenuBookmark)
        .Field("hideShareMenuFromLevelCompleteBookmark",
               &CameraMenuController::hideShareMenuFromLevelCompleteBookmark)
        .Field("doCaptureBookmark", &CameraMenuController::doCaptureBookmark)
        .Field("hideCaptureMenuFromLevelCompleteBookmark",
               &CameraMenuController::hideCaptureMenuFromLevelCompleteBookmark)
        .Field("showMandalaScreenshotPreview", &CameraMenuController::showMandalaScreenshotPreview)
        .Field("screenshotScaleCurve", &CameraMenuController::screenshotScaleCurve)
        .Field("pauseMenuCameraButton", &CameraMenuController::pauseMenuCameraButton)
        .Field("captureScreenshot", &CameraMenuController::captureScreenshot)
        .Field("shareBottomPanel", &CameraMenuController::shareBottomPanel)
        .Field("shareBottomButtonsGroup", &CameraMenuController::shareBottomButtonsGroup)
        .Field("shareBottomPanelAnimateTime", &CameraMenuController::shareBottomPanelAnimateTime)
        .Field("shareButton", &CameraMenuController::shareButton)
        .Field("captureButtonCanvasGroup", &CameraMenuController::captureButtonCanvasGroup)
        .Field("gridRectTransform", &CameraMenuController::gridRectTransform)
        .Field("blackBordersRectTransform", &CameraMenuController::blackBordersRectTransform)
        .Field("captureButtonsGroup", &CameraMenuController::captureButtonsGroup)
        .Field("squareButton", &CameraMenuController::squareButton)
        .Field("flashDuration", &CameraMenuController::flashDuration)
        .Field("whiteBgImage", &CameraMenuController::whiteBgImage)
        .Field("animateSquareTime", &CameraMenuController::animateSquareTime)
        .Field("cameraZoomHintID_touch", &CameraMenuController::cameraZoomHintID_touch)
        .Field("cameraZoomHintID_mouse", &CameraMenuController::cameraZoomHintID_mouse)
        .Field("cameraZoomHintText", &CameraMenuController::cameraZoomHintText)
        .Field("_canvasScaler", &CameraMenuController::_canvasScaler)
        .Field("squareButtonImage", &CameraMenuController::squareButtonImage)
        .Field("squareSprite", &CameraMenuController::squareSprite)
        .Field("fullScreenSprite", &CameraMenuController::fullScreenSprite)
        .Method("ShowCaptureUIFromLevelComplete", &CameraMenuController::ShowCaptureUIFromLevelComplete)
        .Method("ShowMandalaPreview", &CameraMenuController::ShowMandalaPreview)
        .Method("CaptureScreenshotToTexture", &CameraMenuController::CaptureScreenshotToTexture)
        .Method("ShowCaptureUI", &CameraMenuController::ShowCaptureUI)
        .Method("HideCaptureUI", &CameraMenuController::HideCaptureUI)
        .Method("HideShareUI", &CameraMenuController::HideShareUI)
        .Method("DoCapture", &CameraMenuController::DoCapture)
        .Method("CameraFlash", &CameraMenuController::CameraFlash)
        .Method("ShowShareOption", &CameraMenuController::ShowShareOption)
        .Method("SaveScreenshotToCameraRoll", &CameraMenuController::SaveScreenshotToCameraRoll)
        .Method("SaveToGallery", &CameraMenuController::SaveToGallery)
        .Method("SetSharePanelStartPosition", &CameraMenuController::SetSharePanelStartPosition)
        .Method("AnimateSharePanelUp", &CameraMenuController::AnimateSharePanelUp)
        .Method("ToggleLetterBox", &CameraMenuController::ToggleLetterBox)
        .Method("ClearScreenshotPreviewImage", &CameraMenuController::ClearScreenshotPreviewImage)
        .Method("DisableInput", &CameraMenuController::DisableInput)
        .Method("PlayCameraCaptureAudio", &CameraMenuController::PlayCameraCaptureAudio)
        .Method("PauseGameAudioEvent", &CameraMenuController::PauseGameAudioEvent)
        .Method("UnPauseGameAudioEvent", &CameraMenuController::UnPauseGameAudioEvent);
}
