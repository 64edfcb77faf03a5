/*
 * Runs one level's button on the level select wheel: its scale and turn while scrolling, its
 * visibility, the live diorama picture on its icon and its taps. Init has to come first, since it
 * stores the controller, finds the diorama of the same level and remembers the base size of its
 * camera. Update then works from that state, switching objects and cameras only when visibility
 * changes and refitting the diorama camera to the button's shape on screen. A tap counts only
 * while the button is centred, and starts either the resume menu or the loading sequence. The
 * remaining methods mostly pass requests on to the controller.
 */
#include "game/front-end/level-select/level_select_mandala_button.h"

#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/level-select/level_select_diaroma.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/front-end/level-select/level_select_wheel_face.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "game/world/camera/camera_service.h"
#include "qn-common/Plenvo/gamer_profile_button.h"

namespace {

/// How fast the scale falls off away from the screen's horizontal centre line.
constexpr float kScaleFalloff = 1.6f;

/// The camera the camera service sized; the main camera while it has none.
engine::Camera* CurrentCamera() {
    engine::Camera* camera =
        CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : nullptr;
    return camera != nullptr ? camera : engine::Camera::main();
}

void Play(const engine::Ref<GameLogic::Bookmark>& bookmark) {
    if (GameLogic::Bookmark* live = bookmark.Get()) GameLogic::SequencerService::PlayOnLiveService(live);
}

float ScreenExtent(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

std::string LevelSelectMandalaButton::GetDriverName() {
    return gameObject()->name;
}

// Only a button near the centre of the wheel reacts; without a controller or a face it is
// disabled, which also lets OnTap use the controller unchecked afterwards.
bool LevelSelectMandalaButton::Enabled() {
    const LevelSelectMandalaController* owner = controller.Get();
    const LevelSelectWheelFace* own = face.Get();
    if (owner == nullptr || own == nullptr) return false;
    return std::fabs(owner->wheelController.GetFaceCenterednessParam(*own)) < kCentredParam;
}

void LevelSelectMandalaButton::OnTap(GameTouch&) {
    OnTap();
}

void LevelSelectMandalaButton::OnTap() {
    if (!Enabled()) return;
    LevelSelectMandalaController* owner = controller.Get();
    // Selected before any sequence plays, so whatever the sequences trigger already finds this
    // button as the selection.
    owner->set_selectedButton(this);
    const auto mode = owner->shouldResumeLevels;
    using Mode = LevelSelectMandalaController::DebugBehaviour;
    bool hasProgress = false;
    // Saved progress is looked up only in Default mode, the one mode whose outcome depends on it;
    // a missing level or service counts as no progress.
    if (mode == Mode::Default && level.Get() != nullptr) {
        const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
        hasProgress = progress && progress->HasLevelProgress(level.Get());
    }
    // Force shows the resume menu even without progress, and Default only with it. Any other mode
    // goes straight to loading.
    if (mode == Mode::Force || (mode == Mode::Default && hasProgress)) {
        Play(showResumeMenuSequence);
        Play(owner->showResumeMenu);
        return;
    }
    HidePlenvoProfileButton();
    Play(loadLevelSequence);
}

void LevelSelectMandalaButton::Init(LevelSelectMandalaController* owner) {
    // Runs once: a second call, or one without a controller, leaves the existing bindings alone.
    if (controller || owner == nullptr) return;
    controller = owner;
    mandalaController = gameObject()->GetComponentInChildren<MandalaController>(true);

    diaroma = {};
    std::vector<LevelSelectDiaroma*> dioramas;
    engine::FindObjectsOfType(dioramas);
    // The null test keeps a diorama without a level from matching a button without one. If several
    // dioramas share the level, the first one found is used.
    for (LevelSelectDiaroma* candidate : dioramas)
        if (candidate->level.Get() != nullptr && candidate->level.Get() == level.Get()) {
            diaroma = candidate;
            break;
        }
    if (LevelSelectDiaroma* live = diaroma.Get())
        if (engine::Camera* camera = live->diaromaCamera.Get()) {
            camera->SetAspect(1.0f);
            // UpdateDiaromaCamera overwrites orthographicSize, so the starting value is kept as
            // its base; scaling the current size instead would compound from frame to frame.
            initialCameraSize = camera->orthographicSize;
            engine::Renderer* icon = iconRenderer.Get();
            engine::Material* material = icon != nullptr ? icon->material() : nullptr;
            if (material != nullptr)
                material->SetMainTexture(dynamic_cast<engine::Texture*>(camera->targetTexture.Get()));
        }
    // Forced, so that the objects and the camera are set to match the flags even where the flags
    // already hold the computed values.
    UpdateVisibility(true);
    // Update and UpdateVisibility compare against this stored direction instead of asking the
    // camera each frame.
    if (const engine::Camera* camera = CurrentCamera()) _cameraForward = camera->transform()->forward();
}

void LevelSelectMandalaButton::UpdateVisibility(bool forceUpdate) {
    const LevelSelectWheelFace* own = face.Get();
    // The coin shows when the wheel reports its face as visible and it does not point against the
    // stored camera direction; exactly edge-on still counts as visible.
    const bool coin = own != nullptr && own->isVisible &&
                      engine::Vector3::Dot(transform()->forward(), _cameraForward) >= 0.0f;
    if (coin != coinVisible || forceUpdate) {
        coinVisible = coin;
        for (const engine::Ref<engine::Transform>& part : visibleStuff)
            if (engine::Transform* live = part.Get()) live->gameObject()->SetActive(coin);
    }
    // Without a mandala the live view follows the coin.
    const MandalaController* mandala = mandalaController.Get();
    const bool faceVisible = mandala != nullptr ? mandala->FacingCamera() : coin;
    // Tracked apart from the coin because a mandala may turn on its own. Disabling the diorama's
    // camera spares its rendering while the picture cannot be seen.
    if (faceVisible != renderFaceVisible || forceUpdate) {
        renderFaceVisible = faceVisible;
        if (const LevelSelectDiaroma* live = diaroma.Get())
            if (engine::Camera* camera = live->diaromaCamera.Get()) camera->SetEnabled(faceVisible);
    }
}

void LevelSelectMandalaButton::Update() {
    const engine::Camera* camera = CurrentCamera();
    LevelSelectMandalaController* owner = controller.Get();
    if (scaleWithScroll && camera != nullptr)
        if (engine::Transform* parent = transform()->parent()) {
            // The scale is 1 at mid-height and shrinks towards both edges. On a screen 1000 high,
            // y = 250 is 0.25 from the middle and gives 1 - 1.6 * 0.25 = 0.6, while an edge gives
            // 0.2. A height of 0 would divide by zero, so the scale stays 1.
            const float height = static_cast<float>(engine::Screen::height());
            const float y = camera->WorldToScreenPoint(transform()->position()).y;
            const float s = height > 0.0f
                                ? engine::Mathf::Clamp01(1.0f - kScaleFalloff * std::fabs(y / height - 0.5f))
                                : 1.0f;
            // Applied to the parent, so this object's own local scale is left untouched.
            parent->SetLocalScale({s, s, s});
        }
    if (rotateWithScroll && owner != nullptr)
        if (engine::Transform* icon = iconContainer.Get()) {
            const LevelSelectWheelFace* own = face.Get();
            // The centredness is 0 in the middle and maps to half a turn at either limit: 0.25
            // turns the icon by 45 degrees, and values beyond 1 stop at 180. A button facing away
            // keeps its icon unrotated.
            const float p = own != nullptr ? owner->wheelController.GetFaceCenterednessParam(*own) : 0.0f;
            const bool away = engine::Vector3::Dot(transform()->forward(), _cameraForward) < 0.0f;
            const float angle = away ? 0.0f : engine::Mathf::Clamp(p, -1.0f, 1.0f) * 180.0f;
            icon->SetLocalRotation(engine::Quaternion::AngleAxis(angle, engine::Vector3::up));
        }
    // Before Init there is no controller, and the visibility state is not yet meaningful.
    if (owner != nullptr) UpdateVisibility(false);
    UpdateDiaromaCamera();
}

void LevelSelectMandalaButton::UpdateDiaromaCamera() {
    const LevelSelectDiaroma* live = diaroma.Get();
    engine::Camera* diaromaCamera = live != nullptr ? live->diaromaCamera.Get() : nullptr;
    const engine::Camera* camera = CurrentCamera();
    if (diaromaCamera == nullptr || camera == nullptr) return;
    // One projection taken up front serves all four points below, so they are measured against the
    // same camera state.
    const engine::Camera::ScreenProjection projection = camera->GetScreenProjection();
    const engine::Transform* own = transform();
    auto screen = [&](const engine::Vector3& local) {
        return projection.WorldToScreenPoint(own->TransformPoint(local));
    };
    // The button's height and width on screen are measured between opposite points one local unit
    // from its centre, so tilt, scale and perspective are all included.
    const float v = ScreenExtent(screen(engine::Vector3::up), screen(-engine::Vector3::up));
    const float h = ScreenExtent(screen(engine::Vector3::right), screen(-engine::Vector3::right));
    // A coin seen edge-on (or squeezed to a point) has no shape: keep the last one.
    if (v < kMinScreenExtent || h < kMinScreenExtent) return;
    // Size times aspect gives the half-width of the view, and r cancels out of it, so the width
    // stays at initialCameraSize while the height follows the button. At 100 high and 200 wide, r
    // is 0.5: the aspect becomes 2 and the size half of the initial one.
    const float r = v / h;
    diaromaCamera->SetAspect(1.0f / r);
    diaromaCamera->orthographicSize = r * initialCameraSize;
}

// Passes this button along explicitly, so the controller need not rely on its current selection;
// without a controller nothing happens.
void LevelSelectMandalaButton::LoadLevel() {
    if (LevelSelectMandalaController* owner = controller.Get()) owner->LoadLevel(this);
}

void LevelSelectMandalaButton::ScrollToAndUnlockNextLevel(float scrollTime) {
    if (LevelSelectMandalaController* owner = controller.Get())
        owner->ScrollToAndUnlockNextLevel(this, scrollTime);
}

void LevelSelectMandalaButton::PlayCompletionAudio() {
    // Fast-forwarding skips the sound entirely instead of posting it late.
    if (GameStart::FASTFORWARD) return;
    AudioEventManager::PostEvent(completeAudioEvent, gameObject());
}

void LevelSelectMandalaButton::HidePlenvoProfileButton() {
    // The controller handles this when there is one; otherwise the shared profile button is hidden
    // directly, if it exists.
    if (LevelSelectMandalaController* owner = controller.Get())
        owner->HidePlenvoProfileButton();
    else if (const engine::Ref<QNCommon::GamerProfileButton> profile =
                 QNCommon::GamerProfileButton::Instance())
        profile->Hide();
}

void LevelSelectMandalaButton::RegisterType(engine::TypeBuilder<LevelSelectMandalaButton>& builder) {
    using B = LevelSelectMandalaButton;
    // OnTap is overloaded, so the cast selects the version without a touch argument. The names
    // given here are what lookups by name must use, so renaming one means updating the data that
    // refers to it.
    builder.Field("face", &B::face)
        .Field("level", &B::level)
        .Field("iconContainer", &B::iconContainer)
        .Field("iconRenderer", &B::iconRenderer)
        .Field("nextButton", &B::nextButton)
        .Field("scaleWithScroll", &B::scaleWithScroll)
        .Field("rotateWithScroll", &B::rotateWithScroll)
        .Field("visibleStuff", &B::visibleStuff)
        .Field("mandalaController", &B::mandalaController)
        .Field("initSequence", &B::initSequence)
        .Field("unlockSequence", &B::unlockSequence)
        .Field("prepareForCompleteSequence", &B::prepareForCompleteSequence)
        .Field("completeSequence", &B::completeSequence)
        .Field("loadLevelSequence", &B::loadLevelSequence)
        .Field("showResumeMenuSequence", &B::showResumeMenuSequence)
        .Field("completeAudioEvent", &B::completeAudioEvent)
        .Method("OnTap", static_cast<void (B::*)()>(&B::OnTap))
        .Method("Init", &B::Init, {"controller"})
        .Method("UpdateVisibility", &B::UpdateVisibility, {"forceUpdate"})
        .Method("LoadLevel", &B::LoadLevel)
        .Method("ScrollToAndUnlockNextLevel", &B::ScrollToAndUnlockNextLevel, {"scrollTime"})
        .Method("NotifyShownUnlock", &B::NotifyShownUnlock)
        .Method("PlayCompletionAudio", &B::PlayCompletionAudio)
        .Method("HidePlenvoProfileButton", &B::HidePlenvoProfileButton);
}
