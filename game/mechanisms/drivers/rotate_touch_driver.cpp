/*
 * Turns a finger's movement into a target angle and moves the mover towards it at a bounded speed.
 * TouchBegan fixes the touch plane and the starting angles, TouchMoved adds swept angles to the
 * target, and Update makes the actual turn while the touching flag is set. TouchEnded clears that
 * flag, and a finger too far from the grabbed point ends the touch early by the same path. The
 * plane and the previous hit are shared state, so TouchBegan has to run before angles are
 * measured.
 */
#include "game/mechanisms/drivers/rotate_touch_driver.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/foundation/util/camera_util.h"
#include "game/mechanisms/drivers/drag_touch_driver.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace {

float SignOf(float value) {
    // Zero gives 0 rather than a side, so a touch with no turning sense adds no push.
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

void RotateTouchDriver::Start() {
    if (!mover) {
        engine::Transform* parent = transform()->parent();
        if (parent != nullptr) mover = parent->gameObject()->GetComponent<Mover>();
        if (!mover)
            D::Error("RotateTouchDriver", "No Mover on the parent object; the handle stays disabled", this);
    }
    if (!config) {
        if (SettingsService::IsValid()) config = SettingsService::Instance()->rotateInputConfig;
        if (!config)
            D::Warn("RotateTouchDriver", "No RotateInputConfig in the scene's settings; the defaults apply",
                    this);
    }
    // Registration happens even when no mover was found; Enabled then answers false for this
    // handle.
    if (InterfaceCollectorService::IsValid())
        InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(this);
}

void RotateTouchDriver::Update() {
    if (!_touching || !mover) return;
    const bool fastCatchup =
        SettingsService::CurrentExperiment() == SettingsService::PlaytestExperiment::_1To1MovementCatchUp &&
        TavikCommon::OrientationOverrideManager::IsLandscape(true);
    _catchupMultiplier = fastCatchup ? kLandscapeCatchupMultiplier : 1.0f;
    // With the default 700 degrees per second and a 0.02 s frame the step is 14 degrees, or 28
    // with the landscape factor. MoveTowards stops at the target, so a large step does not
    // overshoot.
    const float step = MaxAngularSpeed() * _catchupMultiplier * engine::Time::deltaTime();
    _currentAngle = engine::Mathf::MoveTowards(_currentAngle, _desiredAngle, step);
    mover->rotator.SetRotationToAngle(_currentAngle);
}

bool RotateTouchDriver::Enabled() {
    return mover && !mover->Locked();
}

void RotateTouchDriver::OnHover() {
    if (mover) mover->OnHover();
}

engine::Vector3 RotateTouchDriver::GetRotationPlaneNormalWS() const {
    // Needs a mover; TouchBegan checks for one before calling.
    return mover->transform()->TransformDirection(mover->limits.GetRotationPlaneNormalLS());
}

float RotateTouchDriver::GetInitPushAngle(engine::Vector2 screenPosition) {
    _touchHitPosition = engine::Vector3::zero;
    engine::Vector3 hit;
    engine::Vector3 ray;
    if (!DragTouchDriver::RaycastTouchPlane(_touchPlane, screenPosition, hit, &ray)) return PushAngle();
    const engine::Vector3 h = hit - _touchPlaneOrigin;
    const engine::Vector3 n = _touchPlane.normal;
    // As h crossed with itself is zero, this reduces to h cross ray, scaled by one minus the ray's
    // share along the normal. Its component along the normal tells which way a push along the ray
    // at h turns the wheel.
    const engine::Vector3 k = engine::Vector3::Cross(h, h + ray - ray * engine::Vector3::Dot(ray, n));
    return PushAngle() * SignOf(engine::Vector3::Dot(k.normalized(), n));
}

float RotateTouchDriver::GetDeltaAngleFromTouch(engine::Vector2 screenPosition, bool beginTouch) {
    _touchHitPosition = engine::Vector3::zero;
    engine::Vector3 hit;
    // A miss leaves the previous hit untouched, so the next hit within the touch is measured from
    // the last good one and the sweep in between still counts.
    if (!DragTouchDriver::RaycastTouchPlane(_touchPlane, screenPosition, hit)) return 0.0f;
    _touchHitPosition = hit;
    const engine::Vector3 offset = hit - _touchPlaneOrigin;
    const engine::Vector3 from = beginTouch ? offset : _previousPlaneHitPosition;
    _previousPlaneHitPosition = offset;
    const double lengths = static_cast<double>(from.magnitude()) * offset.magnitude();
    // A finger on the axis has no direction to measure from; leaving here avoids normalising a
    // vector of almost no length.
    if (lengths < kMinDirectionProduct) return 0.0f;
    const float angle = engine::Vector3::Angle(from.normalized(), offset.normalized());
    // Angle has no sign, so the cross product supplies it. With normal (0,0,1), going from (1,0,0)
    // to (0,1,0) gives +90, and the way back gives -90.
    return engine::Vector3::Dot(engine::Vector3::Cross(from, offset), _touchPlane.normal) >= 0.0f ? angle
                                                                                                  : -angle;
}

float RotateTouchDriver::GetNewAngleFromDelta(float delta) const {
    // Builds on the target, not on the lagging current angle. With limits 0 to 90, a target of 80
    // plus 20 stops at 90, and a following -20 gives 70 at once, as the excess is not stored.
    const float angle = _desiredAngle + delta;
    if (!mover->limits.limitRotation) return angle;
    return engine::Mathf::Clamp(angle, mover->limits.minAngle, mover->limits.maxAngle);
}

bool RotateTouchDriver::ShouldRelease(const GameTouch& touch) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    // The grabbed point is kept in the mover's space, so this finds where the turning has carried
    // it by now.
    const engine::Vector3 grabbed =
        camera->WorldToScreenPoint(mover->transform()->TransformPoint(_touchBeganPositionLS));
    const float pixels = (touch.position - engine::Vector2(grabbed.x, grabbed.y)).magnitude();
    return pixels * CameraUtil::GetPixelToWorldUnitsConversionFactor() > ReleaseDist();
}

void RotateTouchDriver::TouchBegan(GameTouch& touch) {
    if (!mover) return;
    _touching = true;
    const engine::Vector3 pivot = mover->transform()->position();
    const engine::Vector3 n = GetRotationPlaneNormalWS();
    engine::Vector3 origin = pivot;
    // Moves the pivot along the axis to the touched point's level. With pivot (0,0,0), n (0,0,2)
    // and touch (3,4,5) the factor is 10 / 4 and the origin (0,0,5).
    if (n.sqrMagnitude() >= engine::Mathf::Epsilon)
        origin = pivot + n * (engine::Vector3::Dot(touch.startWorldPosition - pivot, n) / n.sqrMagnitude());
    _touchPlaneOrigin = origin;
    _touchPlane = engine::Plane(n.normalized(), origin);
    _touchBeganPositionLS = mover->transform()->InverseTransformPoint(touch.startWorldPosition);
    _desiredAngle = _currentAngle = mover->motionInfo.CurrentAngle;
    if (!mover->IsMoving()) _desiredAngle += GetInitPushAngle(touch.position);
    // Called for its side effect: it records the first hit as the base of the next sweep, and the
    // returned angle is not needed.
    GetDeltaAngleFromTouch(touch.position, true);
    mover->StartInteraction();
}

void RotateTouchDriver::TouchMoved(GameTouch& touch) {
    if (!_touching || !mover) return;
    _desiredAngle = GetNewAngleFromDelta(GetDeltaAngleFromTouch(touch.position, false));
    if (ReleaseOverDist() && ShouldRelease(touch)) {
        // Ending comes before the touch loses its driver, so the mover's interaction is closed
        // here. A further TouchEnded call returns at the flag check.
        TouchEnded(touch);
        touch.AssignDriver(nullptr);
    }
}

void RotateTouchDriver::TouchEnded(GameTouch& touch) {
    if (!_touching) return;
    _touching = false;
    if (!mover) return;
    _desiredAngle = GetNewAngleFromDelta(GetDeltaAngleFromTouch(touch.position, false));
    mover->EndInteraction();
}

void RotateTouchDriver::OnDrawGizmos() const {
    constexpr float kHitMarkerRadius = 0.15f;
    engine::GizmoRecorder::SetColor(engine::Color(1.0f, 0.922f, 0.016f, 1.0f));
    engine::GizmoRecorder::DrawSphere(_touchHitPosition, kHitMarkerRadius);
}

void RotateTouchDriver::RegisterType(engine::TypeBuilder<RotateTouchDriver>& builder) {
    builder.Field("mover", &RotateTouchDriver::mover)
        .Field("config", &RotateTouchDriver::config)
        .Method("GetDriverName", &RotateTouchDriver::GetDriverName)
        .Method("Enabled", &RotateTouchDriver::Enabled);
}
