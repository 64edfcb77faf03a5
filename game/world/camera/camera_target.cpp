/*
 * Moves the camera rig to a target's place, either in one cut or over several frames. LookAt
 * places the rig at once; the MoveTo variants share RunMove, a coroutine that cancels other moves,
 * captures the start values, advances once per frame and then refreshes navigation and the target
 * names. The names and the list of enabled targets are shared by all targets, while the progress
 * of a move lives in the target's own fields. Cancelling only clears a flag, which a running
 * coroutine notices when it next resumes. A serial number tells successive moves of one target
 * apart.
 */
#include "game/world/camera/camera_target.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/camera_settings.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/foundation/util/camera_util.h"
#include "game/foundation/util/list_extensions.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_replay.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Camera";

// Gathered in one struct so that the reset hook can restore names and registry with a single
// assignment.
struct TargetState {
    std::string current{CameraTarget::DEFAULT_CAMERA_TARGET_NAME};
    std::string transitioning{CameraTarget::DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME};
    std::vector<engine::Ref<CameraTarget>> targets;
};

TargetState& State() {
    // A function-local static is built on first use, so code that runs during static
    // initialisation also finds it ready.
    static TargetState state;
    return state;
}

// The names and the registry outlive scenes, not a host restart.
[[maybe_unused]] const bool kResetHooked = [] {
    engine::Engine::AddResetHook([] { State() = TargetState{}; });
    return true;
}();

engine::Camera* CurrentCamera() {
    // Validity is tested first, so a scene without the service yields null, which the callers
    // treat as "leave colour and size alone".
    if (!CameraService::IsValid()) return nullptr;
    return CameraService::Instance()->GetCurrentCamera();
}

}  // namespace

// ---- Names ----

const std::string& CameraTarget::currentCameraTargetName() {
    return State().current;
}

void CameraTarget::SetCurrentCameraTargetName(std::string_view name) {
    // The characters are copied, so the view need not outlive the call.
    State().current.assign(name);
}

const std::string& CameraTarget::transitioningToCameraTargetName() {
    return State().transitioning;
}

void CameraTarget::SetTransitioningToCameraTargetName(std::string_view name) {
    State().transitioning.assign(name);
}

void CameraTarget::ResetCurrentCameraTargetNames() {
    SetCurrentCameraTargetNames(DEFAULT_CAMERA_TARGET_NAME, DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME);
}

void CameraTarget::SetCurrentCameraTargetNames(std::string_view current, std::string_view transitioning) {
    SetCurrentCameraTargetName(current);
    SetTransitioningToCameraTargetName(transitioning);
}

std::string CameraTarget::GetFormattedCurrentCameraTargetName() {
    const TargetState& state = State();
    // Gives "A -> B" while a transition name is set and plain "A" when it is empty.
    if (state.transitioning.empty()) return state.current;
    return state.current + " -> " + state.transitioning;
}

const std::vector<engine::Ref<CameraTarget>>& CameraTarget::allCameraTargets() {
    return State().targets;
}

// ---- Registry ----

void CameraTarget::OnEnable() {
    // CancelOtherCameraMovements walks this list, so an enabled target must be in it for another
    // target's cut or move to stop it.
    ListExtensions::AddUnique(State().targets, engine::Ref<CameraTarget>(this));
}

void CameraTarget::OnDisable() {
    ListExtensions::RemoveNonAlloc(State().targets, engine::Ref<CameraTarget>(this));
}

void CameraTarget::OnDestroy() {
    // Only this target leaves: the others stay enabled and must still be found and cancelled.
    // Entries that went dead without a disable notice go with it.
    std::vector<engine::Ref<CameraTarget>>& targets = State().targets;
    // The walk runs backwards because erasing shifts only the later entries, which have already
    // been visited.
    for (std::size_t i = targets.size(); i-- > 0;)
        if (!targets[i] || targets[i].Get() == this)
            targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
}

// ---- Cut ----

CameraController* CameraTarget::RigFor(const char* operation) {
    // Callers ask for the rig before they change anything, so a refused cut or move leaves running
    // moves, colours and names untouched.
    CameraController* rig = CameraController::Instance().Get();
    if (rig == nullptr) {
        D::Error(kCategory, "CameraTarget", operation, "needs the scene's CameraController; ignored", this);
        return nullptr;
    }
    if (!rig->cameraMovementTarget || !rig->cameraOrientationSpace) {
        D::Error(kCategory, "The scene's CameraController lacks its movement target or orientation space;",
                 operation, "ignored", this);
        return nullptr;
    }
    return rig;
}

void CameraTarget::LookAt() {
    CameraController* rig = RigFor("LookAt");
    if (rig == nullptr) return;
    // Must come before the rig is placed: a move still in progress would otherwise pull the camera
    // away from the cut on its next step.
    CancelOtherCameraMovements();
    // Captured before LerpColor, which blends from this value. At 1 the blend lands on the
    // target's own colour.
    if (const engine::Camera* camera = CurrentCamera()) _originalCameraColor = camera->backgroundColor;
    rig->LookAtWorldPoint(transform()->position(), false);
    // Follows the placement of the rig, since the relinked graph has to match the new view.
    // Outside a replay the relinking is left to the service's own steps.
    CameraReplay::DirtyNavigation();
    LerpColor(1.0f);
    if (CameraReplay::Replaying()) CameraReplay::RelinkNavigationNow();
    SetCurrentCameraTargetNames(gameObject()->name, DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME);
}

// ---- Moves ----

void CameraTarget::StopMoving() {
    // The rig stays where the last step put it. The coroutine leaves its loop when it next resumes
    // and still runs its closing steps.
    _animationInProgress = false;
}

void CameraTarget::CancelOtherCameraMovements() {
    // This target is cleared too, so RunMove has to call this before SetMoveStartValues raises the
    // flag again; in the other order the new move would end before its first step.
    for (const engine::Ref<CameraTarget>& entry : State().targets)
        if (CameraTarget* target = entry.Get()) target->_animationInProgress = false;
    // A disabled target is not in the registry but may still be moving.
    _animationInProgress = false;
}

void CameraTarget::LerpColor(float t) {
    if (!setBackgroundColorOnCamera) return;
    engine::Camera* camera = CurrentCamera();
    if (camera == nullptr) return;
    // Clamping keeps a curve that overshoots from pushing the colour past its ends. A channel
    // going from 0.2 to 0.6 is 0.4 at t = 0.5.
    t = engine::Mathf::Clamp01(t);
    camera->backgroundColor = _originalCameraColor + (backgroundColor - _originalCameraColor) * t;
}

// Captures what the later steps interpolate from. Each step is computed from these fixed values
// and not from the previous frame's result, so rounding does not build up and the last step does
// not depend on the frame rate.
void CameraTarget::SetMoveStartValues(float time, engine::AnimationCurve curve, ZoomLevels zoomLevel,
                                      bool animateRotation) {
    if (!std::isfinite(time) || time < 0.0f) {
        // A move that never reaches its length would hold the camera for good.
        D::Error(kCategory, "CameraTarget move time", time, "is not a duration; the move completes at once",
                 this);
        time = 0.0f;
    }
    if (curve.keys.empty())
        D::Error(kCategory, "CameraTarget move has an empty curve; the camera stays where it is", this);
    _animationCurve = std::move(curve);
    _animationProgress = 0.0f;
    _animationLength = time;
    _animationInProgress = true;
    _animateRotation = animateRotation;
    // Two moves of the same target share these fields, and the newer one raises the in-progress
    // flag again. Without a new serial the older coroutine would carry on as well and advance the
    // progress twice per frame.
    ++_moveSerial;

    if (const CameraController* rig = CameraController::Instance().Get()) {
        if (const engine::Transform* mover = rig->cameraMovementTarget.Get()) {
            _animationStartPosition = mover->position();
            _animationStartOrientation = mover->localRotation();
        }
    }

    // The camera is held for the whole move, so the size is applied to the same camera whose
    // starting size was read here.
    _camera = CurrentCamera();
    if (const engine::Camera* camera = _camera.Get()) {
        _animationStartOrthographicSize = camera->orthographicSize;
        _originalCameraColor = camera->backgroundColor;
    }
    if (CameraService::IsValid()) {
        const CameraService::AspectRatioInfo& shape = CameraService::Instance()->currentAspectRatio();
        // The zoom scales the block count: 10 blocks at factor 1.5 are 15, which at aspect 0.5
        // raises the size from about 14.1 to 21.2. If sizing never chose a shape the aspect is 0,
        // the result is NaN and the size is left alone.
        _animationDestOrthographicSize = CameraService::CalculateCameraSizeForNumHorizontalBlocks(
            shape.numHorizontalBlocks * shape.GetZoomLevel(zoomLevel), shape.aspectRatio);
    } else {
        // No screen shape to size for: the size is left alone.
        _animationDestOrthographicSize = std::numeric_limits<float>::quiet_NaN();
    }
}

void CameraTarget::AdvanceMove(bool moveOnZAxis) {
    _animationProgress += engine::Time::deltaTime();
    // Overshoot is cut back so that the last step lands on the end: length 1, progress 0.98 and a
    // frame of 0.05 give 1.03, applied as 1. A length of 0 ends on the first step with a positive
    // frame time.
    if (_animationProgress > _animationLength) {
        _animationProgress = _animationLength;
        _animationInProgress = false;
    }
    // A rig gone mid-move (its scene unloading) leaves nothing to place.
    if (CameraController* rig = CameraController::Instance().Get()) ApplyMoveProgress(*rig, moveOnZAxis);
}

void CameraTarget::ApplyMoveProgress(CameraController& rig, bool moveOnZAxis) {
    // A zero length counts as the end of the curve, which avoids 0/0.
    const float b =
        _animationCurve.Evaluate(_animationLength > 0.0f ? _animationProgress / _animationLength : 1.0f);
    LerpColor(b);
    // Position and size use the clamped value and so cannot pass their ends, while the rotation
    // below receives the raw one. A curve value of 1.1 moves the rig exactly onto the target but
    // hands 1.1 to Slerp.
    const float c = engine::Mathf::Clamp01(b);
    const engine::Transform* self = transform();
    // The target's position is read anew at each step, so a target that moves during the animation
    // is still reached at the end.
    rig.LookAtWorldPoint(_animationStartPosition + (self->position() - _animationStartPosition) * c,
                         moveOnZAxis);
    if (_animateRotation)
        rig.RotateTowardsOrientation(
            engine::Quaternion::Slerp(_animationStartOrientation, self->rotation(), b));
    // From 10 to 14 at c = 0.25 gives 11. A NaN destination makes the result NaN even at c = 0,
    // and the finite check then keeps the camera's size.
    const float size = _animationStartOrthographicSize +
                       (_animationDestOrthographicSize - _animationStartOrthographicSize) * c;
    if (engine::Camera* camera = _camera.Get(); camera != nullptr && std::isfinite(size))
        camera->orthographicSize = size;
}

// Uses the same step as live play with the progress set to the full length, so the pose comes from
// the curve's value at its end.
void CameraTarget::CompleteMoveAtOnce(CameraController& rig, bool moveOnZAxis) {
    _animationProgress = _animationLength;
    _animationInProgress = false;
    ApplyMoveProgress(rig, moveOnZAxis);
}

// Static, with its arguments taken by value, because the coroutine outlives the call that made it:
// the target may be destroyed between frames, and the reference lets each resume find that out.
engine::Routine CameraTarget::RunMove(engine::Ref<CameraTarget> self, MoveShape shape, float time,
                                      engine::AnimationCurve curve, ZoomLevels zoomLevel) {
    CameraTarget* target = self.Get();
    if (target == nullptr) co_return;
    CameraController* rig = target->RigFor(shape.operation);
    if (rig == nullptr) co_return;

    target->CancelOtherCameraMovements();
    target->SetMoveStartValues(time, std::move(curve), zoomLevel, shape.animateRotation);
    // Read after SetMoveStartValues has raised it, so it identifies this move.
    const std::uint32_t serial = target->_moveSerial;
    SetTransitioningToCameraTargetName(target->gameObject()->name);

    if (CameraReplay::Replaying()) {
        // A replay must leave the rig as live play would: turned and zoomed too.
        target->CompleteMoveAtOnce(*rig, shape.moveOnZAxis);
    } else {
        // Ends when the move reaches its length, when another target's cut or move clears the
        // flag, or when this target starts a newer move.
        while (target->_animationInProgress && target->_moveSerial == serial) {
            target->AdvanceMove(shape.moveOnZAxis);
            // The step comes before the yield, so the camera already moves in the frame in which
            // the coroutine first runs.
            co_yield nullptr;
            target = self.Get();
            if (target == nullptr) {
                // The rig may have moved before the target vanished, so navigation still needs
                // relinking; the names need the target's object and are left out.
                CameraReplay::DirtyNavigation();
                co_return;
            }
        }
    }

    // Reached by cancelled moves as well as finished ones, since both may have changed the view.
    CameraReplay::DirtyNavigation();
    // Under replay every move may have turned the rig, so all of them relink at once.
    if (CameraReplay::Replaying()) CameraReplay::RelinkNavigationNow();
    // A move that a newer cut or move took over leaves the names to that one.
    const std::string& name = target->gameObject()->name;
    // The serial catches a newer move of this target. The name test catches what the serial
    // cannot: a cut, which resets the transitioning name without raising the serial, and a move to
    // another target, which writes its own name.
    if (target->_moveSerial == serial && transitioningToCameraTargetName() == name)
        SetCurrentCameraTargetNames(name, DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME);
}

// The braces hold the operation name used in error texts, whether the rig turns, and whether it
// may move along z. ZoomLevels::Default has factor 1, so the camera goes to the shape's plain
// size.
engine::Routine CameraTarget::MoveTo(float time, engine::AnimationCurve curve) {
    return RunMove(engine::Ref<CameraTarget>(this), {"MoveTo", true, false}, time, std::move(curve),
                   ZoomLevels::Default);
}

engine::Routine CameraTarget::MoveToWithZAxis(float time, engine::AnimationCurve curve) {
    return RunMove(engine::Ref<CameraTarget>(this), {"MoveToWithZAxis", true, true}, time, std::move(curve),
                   ZoomLevels::Default);
}

engine::Routine CameraTarget::MoveToWithZoom(float time, engine::AnimationCurve curve, ZoomLevels zoomLevel) {
    return RunMove(engine::Ref<CameraTarget>(this), {"MoveToWithZoom", true, false}, time, std::move(curve),
                   zoomLevel);
}

// Position, background colour and size still animate; only the turning of the rig is left out.
engine::Routine CameraTarget::MoveToWithZoomNoRotation(float time, engine::AnimationCurve curve,
                                                       ZoomLevels zoomLevel) {
    return RunMove(engine::Ref<CameraTarget>(this), {"MoveToWithZoomNoRotation", false, false}, time,
                   std::move(curve), zoomLevel);
}

// ---- Editor drawing ----

void CameraTarget::OnDrawGizmos() const {
    using engine::Vector3;
    if (!CameraService::IsValid()) return;
    const CameraService& service = *CameraService::Instance().Get();

    const engine::Transform* frame = CameraUtil::GetCameraTransform();
    const engine::Quaternion frameRotation =
        frame != nullptr ? frame->rotation() : engine::Quaternion::identity;
    // The target's rotation is applied within the camera frame, so the outline turns on the screen
    // plane together with the target.
    const engine::Quaternion planeRotation = frameRotation * transform()->rotation();
    const Vector3 normal = (frameRotation * Vector3::forward).normalized();
    const Vector3 firstAxis = (planeRotation * Vector3::right).normalized();
    // With right (1,0,0) and forward (0,0,1) this is (0,-1,0), so for an unrotated target the
    // second axis points down the screen.
    const Vector3 secondAxis = Vector3::Cross(firstAxis, normal).normalized();
    const Vector3 up = planeRotation * Vector3::up;
    const Vector3 centre = transform()->position();

    const engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);

    const auto& shapes = service.supportedAspectRatios;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Visibility is looked up by position in the list, so reordering the shapes changes which
        // one a setting shows.
        if (!CameraSettings::ShowAspectRatio(static_cast<int>(i))) continue;
        const CameraService::AspectRatioInfo& shape = shapes[i];
        const float size = shape.GetCameraSize();
        if (!std::isfinite(size)) continue;
        const float height = 2.0f * size;
        const float width = shape.aspectRatio * height;
        engine::GizmoRecorder::SetColor(shape.color);
        GizmoExtensions::DrawPlane(centre, normal, firstAxis, width, height);
        // The arrow is centred on its anchor by starting half its length back along up. The anchor
        // lies near a corner of the outline, moved in from both edges by the insets.
        const Vector3 arrowStart = centre - up * (kGizmoArrowLength * 0.5f) +
                                   firstAxis * (width / 2.0f - kGizmoArrowInsetFirstAxis) +
                                   secondAxis * (height / 2.0f - kGizmoArrowInsetSecondAxis);
        GizmoExtensions::DrawArrow(arrowStart, arrowStart + up * kGizmoArrowLength, kGizmoArrowCapHeight,
                                   kGizmoArrowCapWidth, normal);
    }

    // Without a usable shape the areas keep their starting extremes, which outline nothing.
    const auto drawArea = [&](float height, float width, const engine::Color& colour) {
        // An area folded over no usable shape still has the extreme magnitude and is skipped. The
        // negated form rejects NaN too.
        if (!(std::fabs(height) < engine::Mathf::MaxValue && std::fabs(width) < engine::Mathf::MaxValue))
            return;
        engine::GizmoRecorder::SetColor(colour);
        GizmoExtensions::DrawPlane(centre, normal, firstAxis, width, height);
    };
    float height = 0.0f;
    float width = 0.0f;
    if (CameraSettings::ShowSafeZone()) {
        // Both outputs are overwritten by each calculation, so the two zones can share the
        // variables.
        service.CalculateSafeArea(height, width);
        drawArea(height, width, kSafeZoneGizmoColour);
    }
    if (CameraSettings::ShowUnsafeZone()) {
        service.CalculateUnsafeArea(height, width);
        drawArea(height, width, kUnsafeZoneGizmoColour);
    }
}

// ---- Reflection ----

void CameraTarget::RegisterType(engine::TypeBuilder<CameraTarget>& builder) {
    // The lists of parameter names follow the order of the C++ parameters, so a changed signature
    // needs its list changed with it.
    builder.Field("setBackgroundColorOnCamera", &CameraTarget::setBackgroundColorOnCamera)
        .Field("backgroundColor", &CameraTarget::backgroundColor)
        .Method("LookAt", &CameraTarget::LookAt)
        .Method("MoveTo", &CameraTarget::MoveTo, {"time", "curve"})
        .Method("MoveToWithZAxis", &CameraTarget::MoveToWithZAxis, {"time", "curve"})
        .Method("MoveToWithZoom", &CameraTarget::MoveToWithZoom, {"time", "curve", "zoomLevel"})
        .Method("MoveToWithZoomNoRotation", &CameraTarget::MoveToWithZoomNoRotation,
                {"time", "curve", "zoomLevel"})
        .Method("StopMoving", &CameraTarget::StopMoving)
        .Method("CancelOtherCameraMovements", &CameraTarget::CancelOtherCameraMovements)
        .Method("LerpColor", &CameraTarget::LerpColor, {"t"})
        .Method("SetMoveStartValues", &CameraTarget::SetMoveStartValues,
                {"time", "curve", "zoomLevel", "animateRotation"})
        .Method("AdvanceMove", &CameraTarget::AdvanceMove, {"moveOnZAxis"})
        .StaticMethod("ResetCurrentCameraTargetNames", &CameraTarget::ResetCurrentCameraTargetNames)
        .StaticMethod("SetCurrentCameraTargetNames", &CameraTarget::SetCurrentCameraTargetNames,
                      {"current", "transitioning"})
        .StaticMethod("GetFormattedCurrentCameraTargetName",
                      &CameraTarget::GetFormattedCurrentCameraTargetName)
        .StaticMethod("SetCurrentCameraTargetName", &CameraTarget::SetCurrentCameraTargetName, {"name"})
        .StaticMethod("SetTransitioningToCameraTargetName", &CameraTarget::SetTransitioningToCameraTargetName,
                      {"name"})
        .Property("currentCameraTargetName", &CameraTarget::currentCameraTargetName)
        .Property("transitioningToCameraTargetName", &CameraTarget::transitioningToCameraTargetName);
}
