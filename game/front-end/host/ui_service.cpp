/*
 * Runs the screen-wide parts of the interface: a coloured overlay for fades, a blocker that locks
 * clicks, a build label, a notice of size changes and the buttons of the level-complete screen.
 * Awake makes the host the shared instance, and Start writes the label and, in landscape, settles
 * the cursor listener. DisableInput and EnableInput switch the blocker, the flag and the listener
 * together. Fades run as routines on whichever object starts them but share one elapsed time, so
 * two at once disturb each other. Level-complete operations go to the pause menu, the sequencer
 * and photo mode, looked up at each call.
 */
#include "game/front-end/host/ui_service.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/services/application_info.h"
#include "game/foundation/text/game_text.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace {

/// A channel as the 8-bit colour of the fade: clamped, scaled to 255, rounded half to even.
float ToByte(float channel) {
    return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

/// One channel of the fade: the blend of two 8-bit values truncated toward zero, back in 0..1.
float BlendByte(float start, float end, float t) {
    const float s = ToByte(start);
    const float e = ToByte(end);
    // From 255 to 0 at t = 0.25 this is 191.25, which becomes 191 and returns 191 / 255.
    const float blended = std::trunc(s + (e - s) * t);
    return std::clamp(blended, 0.0f, 255.0f) / 255.0f;
}

}  // namespace

// The last host to wake takes over as instance. The size is recorded here so that the first Update
// does not take the starting size for a change.
void UIService::Awake() {
    _instance = engine::Ref<UIService>(this);
    if (engine::Image* overlay = fadeImage.Get()) overlay->gameObject()->SetActive(true);
    _lastScreenSize = ScreenSize();
}

void UIService::Start() {
    if (engine::Text* label = betaBuildText.Get()) {
        if (showVersionText) {
            std::string text = kBetaBuildFormat;
            // kBetaBuildFormat must contain {0}: without it find gives npos and replace throws
            // std::out_of_range.
            text.replace(text.find("{0}"), 3, ApplicationInfo::bundleVersion());
            label->text = text;
        } else {
            label->text.clear();
        }
    }
    if (TavikCommon::OrientationOverrideManager::IsLandscape(true)) {
        // In landscape the pointer cursor follows the UI lock, replacing whatever was added before (a
        // scene without the cursor service is left with none).
        QNCommon::QNCursor* cursor =
            QNCommon::QNCursor::IsValid() ? QNCommon::QNCursor::Instance().Get() : nullptr;
        _cursorListener = InterfaceRef<QNCommon::ICursorListener>(cursor);
    }
}

void UIService::Update() {
    const engine::Vector2 size = ScreenSize();
    const engine::Vector2 delta = size - _lastScreenSize;
    if (delta.x * delta.x + delta.y * delta.y < kScreenSizeEpsilon) return;
    // Stored before the routine starts, so one change begins one notice; otherwise every later
    // frame would see the same change again.
    _lastScreenSize = size;
    StartCoroutine(NotifyScreenSizeChangedNextFrame());
}

void UIService::OnDestroy() {
    // Only the current instance clears the reference, so destroying an earlier host leaves a later
    // one in place.
    if (_instance.SameAs(engine::Ref<UIService>(this))) _instance = {};
}

// Sets a state and counts nothing, so repeated calls are undone by one EnableInput. The blocker
// and the listener are both optional; the flag changes without them.
void UIService::DisableInput() {
    if (engine::Canvas* blocker = inputBlockerCanvas.Get()) blocker->gameObject()->SetActive(true);
    _uITouchEnabled = false;
    if (QNCommon::ICursorListener* cursor = _cursorListener.Get()) cursor->DisableUICursor();
}

void UIService::EnableInput() {
    if (engine::Canvas* blocker = inputBlockerCanvas.Get()) blocker->gameObject()->SetActive(false);
    _uITouchEnabled = true;
    if (QNCommon::ICursorListener* cursor = _cursorListener.Get()) cursor->EnableUICursor();
}

void UIService::SetOverlayColor(engine::Color overlayColour) {
    engine::Image* overlay = fadeImage.Get();
    if (overlay == nullptr) {
        D::Error("UIService", "The UI host has no fade image; set fadeImage in the scene.", gameObject());
        return;
    }
    overlay->color = overlayColour;
    // The host is activated too, so a fade can be started while its object is switched off.
    gameObject()->SetActive(true);
    overlay->gameObject()->SetActive(true);
}

// With a fadeTime of 0 or less the loop is skipped: the start colour stays, the end colour is
// never shown and nothing is divided by zero. A second fade resets the elapsed time of the first,
// and each then adds its own frame time to it.
engine::Routine UIService::RunFade(engine::Color startColor, engine::Color endColor, float fadeTime) {
    _timeInFade = 0.0f;
    SetOverlayColor(startColor);
    while (_timeInFade < fadeTime) {
        _timeInFade += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(_timeInFade / fadeTime);
        // Looked up again on each frame, because the overlay may have been destroyed while the
        // routine waited; the fade then runs out without it.
        if (engine::Image* overlay = fadeImage.Get())
            overlay->color =
                engine::Color(BlendByte(startColor.r, endColor.r, t), BlendByte(startColor.g, endColor.g, t),
                              BlendByte(startColor.b, endColor.b, t), BlendByte(startColor.a, endColor.a, t));
        co_yield nullptr;
    }
}

// A missing pause menu costs only the sound and logs an error; the bookmark still plays. Without a
// sequencer nothing is played and no error is logged here.
void UIService::HideLevelCompleteAndGoCaptureUI() {
    if (PauseMenuController* menu = PauseMenuController::Instance())
        menu->HidePauseMenuAudio();
    else
        D::Error("UIService",
                 "No pause menu in the scene: the level-complete screen closes without its sound.");
    if (engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance())
        sequencer->PlayFromBookmark(hideLevelCompleteAndCapture.Get());
}

void UIService::HideLevelCompleteAndShowMandala() {
    if (PauseMenuController* menu = PauseMenuController::Instance())
        menu->HidePauseMenuAudio();
    else
        D::Error("UIService",
                 "No pause menu in the scene: the level-complete screen closes without its sound.");
    if (engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance())
        sequencer->PlayFromBookmark(hideLevelCompleteAndShowMandala.Get());
}

void UIService::ShowCameraCaptureUIFromLevelComplete() {
    if (engine::Ref<CameraMenuController> photo = CameraMenuController::Instance())
        photo->ShowCaptureUIFromLevelComplete();
}

void UIService::ShowMandalaUIFromLevelComplete() {
    if (engine::Ref<CameraMenuController> photo = CameraMenuController::Instance())
        photo->ShowMandalaPreview();
}

void UIService::HideManadalaButton() {
    if (engine::Button* button = levelCompleteMandalaButton.Get()) button->gameObject()->SetActive(false);
}

void UIService::AddListener(QNCommon::ICursorListener* cursor) {
    // Keeps the listener that is already set; a new one is taken only after the slot has been
    // emptied.
    if (!_cursorListener) _cursorListener = InterfaceRef<QNCommon::ICursorListener>(cursor);
}

int UIService::AddScreenSizeChangedListener(std::function<void()> callback) {
    // Ids go up and are not reused, so a stale id cannot remove another subscriber.
    const int id = _nextListenerId++;
    _onScreenSizeChanged.push_back({id, std::move(callback)});
    return id;
}

void UIService::RemoveScreenSizeChangedListener(int id) {
    std::erase_if(_onScreenSizeChanged,
                  [id](const ScreenSizeListener& listener) { return listener.id == id; });
}

engine::Routine UIService::NotifyScreenSizeChangedNextFrame() {
    co_yield nullptr;
    // A copy: a subscriber may add or remove subscribers while it is told.
    const std::vector<ScreenSizeListener> listeners = _onScreenSizeChanged;
    // Because of the copy, a subscriber removed during the round is still called in it, and one
    // added has to wait for the next change.
    for (const ScreenSizeListener& listener : listeners)
        if (listener.callback) listener.callback();
}

engine::Vector2 UIService::ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// Scenes and buttons reach these members by the strings, so a string must stay as the scene data
// has it, odd spelling included, even if the C++ name changes.
void UIService::RegisterType(engine::TypeBuilder<UIService>& builder) {
    builder.Field("inputBlockerCanvas", &UIService::inputBlockerCanvas)
        .Field("fadeImage", &UIService::fadeImage)
        .Field("betaBuildText", &UIService::betaBuildText)
        .Field("titleGroup", &UIService::titleGroup)
        .Field("titleButtonGroup", &UIService::titleButtonGroup)
        .Field("endGroup", &UIService::endGroup)
        .Field("endButtonGroup", &UIService::endButtonGroup)
        .Field("storytellerButtonGroup", &UIService::storytellerButtonGroup)
        .Field("storytellerTextCanvas", &UIService::storytellerTextCanvas)
        .Field("storytellerText", &UIService::storytellerText)
        .Field("showVersionText", &UIService::showVersionText)
        .Field("hideLevelCompleteAndCapture", &UIService::hideLevelCompleteAndCapture)
        .Field("hideLevelCompleteAndShowMandala", &UIService::hideLevelCompleteAndShowMandala)
        .Field("levelCompleteMandalaButton", &UIService::levelCompleteMandalaButton)
        .Field("levelCompleteCameraGroup", &UIService::levelCompleteCameraGroup)
        .Method("SetOverlayColor", &UIService::SetOverlayColor, {"overlayColour"})
        .Method("RunFade", &UIService::RunFade, {"startColor", "endColor", "fadeTime"})
        .Method("DisableInput", &UIService::DisableInput)
        .Method("EnableInput", &UIService::EnableInput)
        .Method("HideLevelCompleteAndGoCaptureUI", &UIService::HideLevelCompleteAndGoCaptureUI)
        .Method("HideLevelCompleteAndShowMandala", &UIService::HideLevelCompleteAndShowMandala)
        .Method("ShowCameraCaptureUIFromLevelComplete", &UIService::ShowCameraCaptureUIFromLevelComplete)
        .Method("ShowMandalaUIFromLevelComplete", &UIService::ShowMandalaUIFromLevelComplete)
        .Method("HideManadalaButton", &UIService::HideManadalaButton);
}
