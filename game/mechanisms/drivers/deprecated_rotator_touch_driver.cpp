/*
 * Turns a finger's drag around the axis into the angle of a rotator driver. A touch sets up a
 * plane square to the axis at the height of the grabbed point, and each later hit on it adds the
 * angle swept since the previous hit. The angle lives in the driver; this class changes it and
 * hands the matching rotation to the actuator. Releasing the wheel, or disabling it, snaps the
 * angle to a step. Touch handlers do nothing while the rotator is disabled or has no driver.
 */
#include "game/mechanisms/drivers/deprecated_rotator_touch_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/input/game_touch.h"
#include "game/mechanisms/drivers/deprecated_dragger_touch_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/handle_controller.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/world/nav/character_nav_detector.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector3;

void DEPRECATED_RotatorTouchDriver::Start() {
    DEPRECATED_DraggerTouchDriver::CollectHandles(*transform(), _handles);
    _interactionGlow = engine::Ref<InteractionGlow>(GetComponent<InteractionGlow>());
    _characterNavDetector = engine::Ref<CharacterNavDetector>(GetComponent<CharacterNavDetector>());
    if (CharacterNavDetector* detector = _characterNavDetector.Get()) {
        // A search root that is already set is kept; this object is only the default.
        if (!detector->transformToSearch)
            detector->transformToSearch = engine::Ref<engine::Transform>(transform());
    } else if (disableWhenCharacterPresent) {
        D::Error("DEPRECATED_RotatorTouchDriver", gameObject()->name,
                 "is disabled when a character is present but has no CharacterNavDetector; it never is.",
                 this);
    }
    if (!rotatorDriver)
        D::Error("DEPRECATED_RotatorTouchDriver", gameObject()->name,
                 "has no rotatorDriver; it ignores every touch.", this);
}

void DEPRECATED_RotatorTouchDriver::Update() {
    // Runs without a touch too, so an angle set on the driver by other code also reaches the
    // actuator.
    UpdateRotatorDriver();
    // Comes before the glow test because it can end the rotation and clear touchActive, in which
    // case the glow starts to fade in this same frame.
    if (disableWhenCharacterPresent) UpdateHandleRetraction();
    if (!touchActive)
        if (InteractionGlow* glow = _interactionGlow.Get()) glow->GlowFade();
}

std::string DEPRECATED_RotatorTouchDriver::GetDriverName() {
    return gameObject()->name;
}

void DEPRECATED_RotatorTouchDriver::TouchBegan(GameTouch& touch) {
    if (!_rotatorEnabled || !rotatorDriver) return;
    // The order is fixed: the plane is placed using the offset, and the angle comes from a hit on
    // that plane.
    UpdateOriginOffset(touch.startWorldPosition);
    UpdateTouchPlane();
    // With `begin` set, the hit is compared with itself, so the sweep is 0 and the wheel does not
    // jump to the finger.
    UpdateDesiredAngleFromTouch(touch.startPosition, true);
    UpdateRotatorDriver();
    if (InteractionGlow* glow = _interactionGlow.Get()) glow->GlowFull();
    touchActive = true;
}

void DEPRECATED_RotatorTouchDriver::TouchMoved(GameTouch& touch) {
    if (!_rotatorEnabled || !rotatorDriver) return;
    // The plane is rebuilt because the wheel's parent may have moved; the offset stays the one
    // taken at the grab.
    UpdateTouchPlane();
    UpdateDesiredAngleFromTouch(touch.position, false);
    UpdateRotatorDriver();
}

void DEPRECATED_RotatorTouchDriver::TouchEnded(GameTouch& touch) {
    if (!_rotatorEnabled || !rotatorDriver) return;
    // The finger's last movement is counted before EndRotation snaps the result.
    UpdateDesiredAngleFromTouch(touch.position, false);
    EndRotation();
}

void DEPRECATED_RotatorTouchDriver::EndRotation() {
    if (DEPRECATED_RotatorDriver* driver = rotatorDriver.Get()) {
        // Let go at 130 degrees with a step of 90, the wheel settles at 90. With a step of 0 it
        // stays where it was released, within its limits.
        driver->currentAngle(driver->CalculateClosestStepAngle(driver->currentAngle()));
        UpdateRotatorDriver();
    }
    touchActive = false;
}

void DEPRECATED_RotatorTouchDriver::UpdateRotatorDriver() {
    DEPRECATED_RotatorDriver* driver = rotatorDriver.Get();
    if (driver == nullptr) return;
    _currentRotatorOrientation = driver->CalculateLocalOrientationFromAngle(driver->currentAngle());
    driver->SetActuatorTargetOrientation(_currentRotatorOrientation);
}

void DEPRECATED_RotatorTouchDriver::EnableRotator() {
    // The flag has to be set before the call, which combines it with the request.
    _externallyRotatorEnabled = true;
    UpdateRotatorEnabled(true);
}

void DEPRECATED_RotatorTouchDriver::DisableRotator() {
    _externallyRotatorEnabled = false;
    UpdateRotatorEnabled(false);
}

void DEPRECATED_RotatorTouchDriver::UpdateRotatorEnabled(bool request) {
    const bool wasEnabled = _rotatorEnabled;
    // Both must agree, so a character leaving cannot re-enable a rotator that DisableRotator
    // switched off. In the same way, EnableRotator lasts only until the next Update if a character
    // is present and the rotator heeds that.
    _rotatorEnabled = request && _externallyRotatorEnabled;
    // Only the change to disabled ends the rotation. This method can run every frame, and without
    // the test a disabled wheel would be snapped again each time.
    if (wasEnabled && !_rotatorEnabled) EndRotation();
    for (const engine::Ref<HandleController>& handle : _handles)
        if (handle) handle->UpdateVisuals(!_rotatorEnabled);
}

void DEPRECATED_RotatorTouchDriver::UpdateHandleRetraction() {
    CharacterNavDetector* detector = _characterNavDetector.Get();
    // Without a detector no character counts as present, so only the external flag can disable the
    // rotator.
    UpdateRotatorEnabled(detector == nullptr || !detector->IsCharacterOnNav());
}

Vector3 DEPRECATED_RotatorTouchDriver::PlaneCentre() const {
    const DEPRECATED_RotatorDriver* driver = rotatorDriver.Get();
    if (driver == nullptr) return Vector3::zero;
    // The origin is kept in the parent's space, so the parent frame carries it into the world,
    // wherever the parent is now.
    return driver->ParentFrame() * driver->originFrameInParentSpace.Translation;
}

void DEPRECATED_RotatorTouchDriver::UpdateOriginOffset(Vector3 worldPoint) {
    const DEPRECATED_RotatorDriver* driver = rotatorDriver.Get();
    if (driver == nullptr) return;
    const Vector3 n = driver->GetPlaneNormalWS();
    const float lengthSquared = Vector3::Dot(n, n);
    // This is the part of the grabbed point's distance that runs along the axis. The normal need
    // not be of unit length, hence the division: for a normal of length 2 and a point 3 above the
    // centre, 6 / 4 = 1.5, and 1.5 times the normal is 3 again. A vanishing normal gives no offset
    // instead of a division by zero.
    _touchPlaneOriginOffset = lengthSquared < engine::Mathf::Epsilon
                                  ? Vector3::zero
                                  : n * (Vector3::Dot(worldPoint - PlaneCentre(), n) / lengthSquared);
}

void DEPRECATED_RotatorTouchDriver::UpdateTouchPlane() {
    const DEPRECATED_RotatorDriver* driver = rotatorDriver.Get();
    if (driver == nullptr) return;
    _touchPlaneOrigin = PlaneCentre() + _touchPlaneOriginOffset;
    _touchPlane = engine::Plane(driver->GetPlaneNormalWS(), _touchPlaneOrigin);
}

void DEPRECATED_RotatorTouchDriver::UpdateDesiredAngleFromTouch(engine::Vector2 screenPosition, bool begin) {
    _touchHitPosition = Vector3::zero;
    DEPRECATED_RotatorDriver* driver = rotatorDriver.Get();
    if (driver == nullptr) return;
    Vector3 hit;
    // A ray that misses the plane leaves the angle and the previous hit alone, so the next hit
    // sweeps from the last good one.
    if (!DEPRECATED_DraggerTouchDriver::RaycastTouchPlane(_touchPlane, screenPosition, hit)) return;
    _touchHitPosition = hit;

    const Vector3 current = hit - _touchPlaneOrigin;
    const Vector3 previous = begin ? current : _previousPlaneHitPosition;
    // Vector3::Angle has no sign and goes up to 180, so the cross product supplies the direction.
    // From 10 to 350 degrees around the plane normal the sweep is 20 and the cross product points
    // against the normal, giving -20. Adding such steps lets the angle run past a full turn, but
    // two hits must lie less than half a turn apart to be read the right way round.
    const float swept = Vector3::Angle(previous, current);
    const Vector3 turn = Vector3::Cross(previous, current).normalized();
    const float step = Vector3::Dot(turn, _touchPlane.normal) > 0.0f ? swept : -swept;
    float angle = driver->currentAngle() + step;
    // Clamping at each step means that a drag past the limit is not saved up: when the finger
    // turns back, the wheel follows at once.
    if (driver->limitRotation)
        angle = engine::Mathf::Clamp(angle, driver->minimumLimit, driver->maximumLimit);
    driver->currentAngle(angle);
    // Stored relative to the plane's origin, not as a world point, so a parent that merely shifts
    // adds no sweep of its own.
    _previousPlaneHitPosition = current;
}

void DEPRECATED_RotatorTouchDriver::RegisterType(
    engine::TypeBuilder<DEPRECATED_RotatorTouchDriver>& builder) {
    builder.Field("rotatorDriver", &DEPRECATED_RotatorTouchDriver::rotatorDriver)
        .Field("disableWhenCharacterPresent", &DEPRECATED_RotatorTouchDriver::disableWhenCharacterPresent)
        .Field("touchActive", &DEPRECATED_RotatorTouchDriver::touchActive)
        .Method("EnableRotator", &DEPRECATED_RotatorTouchDriver::EnableRotator)
        .Method("DisableRotator", &DEPRECATED_RotatorTouchDriver::DisableRotator)
        .Method("GetDriverName", &DEPRECATED_RotatorTouchDriver::GetDriverName);
}
