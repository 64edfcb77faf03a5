/*
 * Turns a finger drag into a displacement on a dragger driver. TouchBegan records the reference
 * values, and each later touch event casts the finger's ray onto the recorded plane, updates the
 * driver's displacement and pushes the matching position to its actuator. The displacement itself
 * lives in the driver; this class keeps just the start values, the plane and the touch state.
 * Lifting the finger or disabling the dragger ends in EndDragging, which snaps.
 */
#include "game/mechanisms/drivers/deprecated_dragger_touch_driver.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/input/game_touch.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/handle_controller.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/mechanisms/drivers/older_drivers_constants.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector3;

bool DEPRECATED_DraggerTouchDriver::RaycastTouchPlane(const engine::Plane& plane,
                                                      engine::Vector2 screenPosition, Vector3& hit) {
    if (!CameraService::IsValid()) return false;
    const engine::Camera* camera = CameraService::Instance()->GetCurrentCamera();
    if (camera == nullptr) return false;
    const engine::Ray ray =
        camera->ScreenPointToRay({screenPosition.x, screenPosition.y, kOlderTouchRayDepth});
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    hit = ray.origin + enter * ray.direction;
    return true;
}

void DEPRECATED_DraggerTouchDriver::CollectHandles(const engine::Transform& parent,
                                                   std::vector<engine::Ref<HandleController>>& handles) {
    // The list is replaced, not extended. Start is the one place that fills _handles, so a handle
    // that is inactive at that moment is not picked up if it is enabled later.
    handles.clear();
    for (const engine::Transform* child : parent.children())
        for (HandleController* handle : child->gameObject()->GetComponents<HandleController>())
            if (handle->isActiveAndEnabled()) handles.emplace_back(handle);
}

void DEPRECATED_DraggerTouchDriver::Start() {
    CollectHandles(*transform(), _handles);
    _interactionGlow = engine::Ref<InteractionGlow>(GetComponent<InteractionGlow>());
    if (!draggerDriver)
        D::Error("DEPRECATED_DraggerTouchDriver", gameObject()->name,
                 "has no draggerDriver; it ignores every touch.", this);
}

void DEPRECATED_DraggerTouchDriver::Update() {
    // The glow fades in every frame without a touch; TouchBegan sets it to full.
    if (touchActive) return;
    if (InteractionGlow* glow = _interactionGlow.Get()) glow->GlowFade();
}

std::string DEPRECATED_DraggerTouchDriver::GetDriverName() {
    return gameObject()->name;
}

void DEPRECATED_DraggerTouchDriver::TouchBegan(GameTouch& touch) {
    DEPRECATED_DraggerDriver* driver = draggerDriver.Get();
    if (!_draggerEnabled || driver == nullptr) return;
    // These three values must be recorded before the first CalculateDisplacementFromTouch, which
    // measures against them. Because the drag is relative to the point touched, grabbing the
    // object off-centre does not make it jump to the finger.
    _touchStartDisplacement = driver->currentDisplacement();
    _touchStartPositionLS = FrameTransform::Inverse(driver->OriginFrameWS()) * touch.startWorldPosition;
    // The plane is fixed in world space for the whole touch, even if the mechanism's parent moves
    // meanwhile.
    _touchPlane = engine::Plane(driver->GetPlaneNormalWS(), touch.startWorldPosition);
    CalculateDisplacementFromTouch(touch.startPosition);
    UpdateDraggerDriver();
    if (InteractionGlow* glow = _interactionGlow.Get()) glow->GlowFull();
    touchActive = true;
}

void DEPRECATED_DraggerTouchDriver::TouchMoved(GameTouch& touch) {
    if (!_draggerEnabled || !draggerDriver) return;
    CalculateDisplacementFromTouch(touch.position);
    UpdateDraggerDriver();
}

void DEPRECATED_DraggerTouchDriver::TouchEnded(GameTouch& touch) {
    if (!_draggerEnabled || !draggerDriver) return;
    // The last finger position is applied first, so the snap starts from where the finger lifted.
    CalculateDisplacementFromTouch(touch.position);
    EndDragging();
}

void DEPRECATED_DraggerTouchDriver::EndDragging() {
    if (DEPRECATED_DraggerDriver* driver = draggerDriver.Get()) {
        // With limits 0 to 5, 3.4 snaps to 3 and 2.5 to 2, as halves go to the even unit. The
        // clamp comes after rounding, so with a maximum of 4.6 a displacement of 4.6 rounds to 5
        // and returns to 4.6, which is not a whole unit.
        driver->currentDisplacement(driver->CalculateClosestUnitDisplacement(driver->currentDisplacement()));
        UpdateDraggerDriver();
    }
    touchActive = false;
}

// Sends the displacement already stored in the driver, so callers must set that first.
void DEPRECATED_DraggerTouchDriver::UpdateDraggerDriver() {
    DEPRECATED_DraggerDriver* driver = draggerDriver.Get();
    if (driver == nullptr) return;
    driver->SetActuatorTargetPosition(
        driver->CalculateLocalPositionFromDisplacement(driver->currentDisplacement()));
}

void DEPRECATED_DraggerTouchDriver::EnableDragger() {
    _draggerEnabled = true;
    for (const engine::Ref<HandleController>& handle : _handles)
        if (handle) handle->UpdateVisuals(false);
}

void DEPRECATED_DraggerTouchDriver::DisableDragger() {
    _draggerEnabled = false;
    // This also runs when no drag is in progress, so disabling always leaves a present driver's
    // displacement snapped and pushed.
    EndDragging();
    for (const engine::Ref<HandleController>& handle : _handles)
        if (handle) handle->UpdateVisuals(true);
}

void DEPRECATED_DraggerTouchDriver::CalculateDisplacementFromTouch(engine::Vector2 screenPosition) {
    // Zero marks a missed ray for readers of touchHitPosition; the driver's displacement stays as
    // it was.
    _touchHitPosition = Vector3::zero;
    DEPRECATED_DraggerDriver* driver = draggerDriver.Get();
    if (driver == nullptr) return;
    Vector3 hit;
    if (!RaycastTouchPlane(_touchPlane, screenPosition, hit)) return;
    _touchHitPosition = hit;
    // The hit is taken into the origin frame because axis and the recorded start point are
    // expressed there.
    const Vector3 local = FrameTransform::Inverse(driver->OriginFrameWS()) * hit;
    // Only movement along the axis counts. Starting at 2, a finger that moves 1.4 along it and 3
    // across it gives 3.4. The projection is a true distance only if axis has unit length.
    const float displacement =
        _touchStartDisplacement + Vector3::Dot(local - _touchStartPositionLS, driver->axis);
    driver->currentDisplacement(
        engine::Mathf::Clamp(displacement, driver->minDisplacement, driver->maxDisplacement));
}

void DEPRECATED_DraggerTouchDriver::RegisterType(
    engine::TypeBuilder<DEPRECATED_DraggerTouchDriver>& builder) {
    builder.Field("draggerDriver", &DEPRECATED_DraggerTouchDriver::draggerDriver)
        .Field("touchActive", &DEPRECATED_DraggerTouchDriver::touchActive)
        .Method("EnableDragger", &DEPRECATED_DraggerTouchDriver::EnableDragger)
        .Method("DisableDragger", &DEPRECATED_DraggerTouchDriver::DisableDragger)
        .Method("GetDriverName", &DEPRECATED_DraggerTouchDriver::GetDriverName);
}
