/*
 * Turns a finger's movement into the displacement of a sliding mover. TouchBegan fixes a world
 * plane and the starting displacement, TouchMoved projects the finger onto that plane and derives
 * a clamped target, and Update steps the slide towards that target through the mover's translator.
 * Touch events therefore only set the target; the slide itself is driven in Update, and only while
 * _touching is set. Start has to find a mover first, since the touch methods do nothing without
 * one.
 */
#include "game/mechanisms/drivers/drag_touch_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/camera/camera_service.h"

namespace {

// The depth at which a touch's screen point is handed to the camera.
constexpr float kTouchRayDepth = -100.0f;

}  // namespace

// The outputs are written only once every check has passed, so a false answer leaves the caller's
// values as they were.
bool DragTouchDriver::RaycastTouchPlane(const engine::Plane& plane, engine::Vector2 screenPosition,
                                        engine::Vector3& hit, engine::Vector3* rayDirection) {
    if (!CameraService::IsValid()) return false;
    const engine::Camera* camera = CameraService::Instance()->GetCurrentCamera();
    if (camera == nullptr) return false;
    const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, kTouchRayDepth});
    // A plane without a normal (a slide axis with no drag plane) is never met.
    if (plane.normal.sqrMagnitude() < engine::Mathf::Epsilon) return false;
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    hit = ray.GetPoint(enter);
    if (rayDirection != nullptr) *rayDirection = ray.direction;
    return true;
}

void DragTouchDriver::Start() {
    if (!mover) {
        engine::Transform* parent = transform()->parent();
        if (parent != nullptr) mover = parent->gameObject()->GetComponent<Mover>();
        if (!mover)
            D::Error("DragTouchDriver", "No Mover on the parent object; the handle stays disabled", this);
    }
    if (!config) {
        if (SettingsService::IsValid()) config = SettingsService::Instance()->dragInputConfig;
        if (!config)
            D::Warn("DragTouchDriver", "No DragInputConfig in the scene's settings; the defaults apply",
                    this);
    }
    _touchCollider = gameObject()->GetComponent<engine::Collider>();
    // Registration goes ahead with or without a mover; Enabled answers false as long as there is
    // none.
    if (InterfaceCollectorService::IsValid())
        InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(this);
}

void DragTouchDriver::Update() {
    if (!_touching || !mover) return;
    const float dt = engine::Time::deltaTime();
    _touchTime += dt;
    // At the default 35 units per second, a frame of 0.02 s moves the slide by at most 0.7 units,
    // however far ahead the finger is.
    _currentDisplacement =
        engine::Mathf::MoveTowards(_currentDisplacement, _desiredDisplacement, MaxSpeed() * dt);
    mover->translator.SetDisplacement(_currentDisplacement);
}

bool DragTouchDriver::Enabled() {
    return mover && !mover->Locked();
}

void DragTouchDriver::OnHover() {
    if (mover) mover->OnHover();
}

// Without a mover the normal is zero too, and RaycastTouchPlane treats a plane with a zero normal
// as missed.
engine::Vector3 DragTouchDriver::GetPlaneNormalWS() const {
    if (!mover) return engine::Vector3::zero;
    return mover->transform()->TransformDirection(mover->limits.GetTranslationPlaneNormalLS());
}

bool DragTouchDriver::GetTouchLS(engine::Vector2 screenPosition, engine::Vector3& touchLS) const {
    if (!mover) return false;
    engine::Vector3 hit;
    if (!RaycastTouchPlane(_touchPlane, screenPosition, hit)) return false;
    touchLS = mover->transform()->InverseTransformPoint(hit);
    return true;
}

// Both points go through the mover's present transform, so its own position cancels out of their
// difference, and movement across the axis adds nothing. With a unit axis, a touch begun at
// displacement 1 whose finger has gone 0.5 along it gives 1.5, or 1.2 if that is the upper limit.
// The mover must be set; callers check it first.
float DragTouchDriver::CalculateDisplacementFromTouch(engine::Vector3 touchLS) const {
    const engine::Vector3 beganLS = mover->transform()->InverseTransformPoint(_touchBeganPositionWS);
    const float displacement =
        _touchBeganDisplacement + engine::Vector3::Dot(touchLS - beganLS, mover->limits.translateAxis);
    return engine::Mathf::Clamp(displacement, mover->limits.minDisplacement, mover->limits.maxDisplacement);
}

engine::Bounds DragTouchDriver::GetTouchBounds() const {
    const engine::Vector3 pivot = mover->transform()->position();
    engine::Bounds box(pivot, engine::Vector3::zero);
    engine::Bounds handle(pivot, engine::Vector3::zero);
    if (_touchCollider) handle = _touchCollider->bounds();
    // The handle keeps its offset from the mover's pivot along the whole travel, so one copy of
    // its box at each limit is enough to span it. Without a collider the handle counts as a point
    // at the pivot.
    const engine::Vector3 offset = handle.center - pivot;
    for (const engine::Vector3 end : {mover->translator.GetMaxLimitWS(), mover->translator.GetMinLimitWS()}) {
        engine::Bounds moved = handle;
        moved.center = end + offset;
        box.Encapsulate(moved);
    }
    return box;
}

bool DragTouchDriver::ShouldRelease(engine::Vector3 touchLS) const {
    const engine::Bounds box = GetTouchBounds();
    const engine::Vector3 point = mover->transform()->TransformPoint(touchLS);
    if (box.Contains(point)) return false;
    const float distance = std::sqrt(box.SqrDistance(point));
    // This is the cosine of the angle between the slide axis and the finger's direction from the
    // mover's local origin, without its sign; the cap at 1 keeps the blend below from passing the
    // on-axis distance.
    const float alongAxis =
        std::min(1.0f, std::fabs(engine::Vector3::Dot(touchLS.normalized(), mover->limits.translateAxis)));
    const float off = OffAxisReleaseDist();
    // The allowed distance outside the box blends from the off-axis to the on-axis value. With the
    // defaults 1.5 and 3.0 and an alongAxis of 0.5, the finger is let go beyond 2.25 units.
    return distance > off + (OnAxisReleaseDist() - off) * alongAxis;
}

void DragTouchDriver::TouchBegan(GameTouch& touch) {
    if (!mover) return;
    _touching = true;
    _touchTime = 0.0f;
    const float displacement = mover->motionInfo.CurrentDisplacement;
    _desiredDisplacement = _currentDisplacement = _touchBeganDisplacement = displacement;
    // The plane and the start point are kept in world space and must be set before GetTouchLS and
    // CalculateDisplacementFromTouch read them below.
    _touchPlane = engine::Plane(GetPlaneNormalWS().normalized(), touch.startWorldPosition);
    _touchBeganPositionWS = touch.startWorldPosition;
    // A ray that misses the plane leaves the target where the slide stands.
    engine::Vector3 touchLS;
    if (GetTouchLS(touch.position, touchLS)) _desiredDisplacement = CalculateDisplacementFromTouch(touchLS);
    // Read before StartInteraction, so that TouchEnded judges the state the slide was in before
    // this touch took hold.
    _onControlBeganState = mover->translator.CurrentState();
    mover->StartInteraction();
}

void DragTouchDriver::TouchMoved(GameTouch& touch) {
    if (!_touching || !mover) return;
    engine::Vector3 touchLS;
    if (!GetTouchLS(touch.position, touchLS)) return;
    _desiredDisplacement = CalculateDisplacementFromTouch(touchLS);
    if (ReleaseOverDistance() && ShouldRelease(touchLS)) {
        // Ending first clears _touching, so a further TouchEnded or TouchMoved for the same touch
        // does nothing.
        TouchEnded(touch);
        touch.AssignDriver(nullptr);
    }
}

void DragTouchDriver::TouchEnded(GameTouch& touch) {
    if (!_touching) return;
    _touching = false;
    if (!mover) return;
    engine::Vector3 touchLS;
    if (GetTouchLS(touch.position, touchLS)) _desiredDisplacement = CalculateDisplacementFromTouch(touchLS);
    mover->EndInteraction();
    // Only a brief touch on a slide that was at rest and has barely moved earns a wobble: with the
    // defaults, 0.2 s at momentum 0.5 does, while 0.3 s or momentum 2 does not.
    const bool shortTouch = _touchTime < maxTimeForWobble;
    const bool slow = std::fabs(mover->motionInfo.GetTranslationMomentum()) < maxMomentumForWoble;
    if (shortTouch && slow && _onControlBeganState == MoverTranslator::State::Rest)
        mover->translator.Wobble();
}

void DragTouchDriver::RegisterType(engine::TypeBuilder<DragTouchDriver>& builder) {
    builder.Field("mover", &DragTouchDriver::mover)
        .Field("config", &DragTouchDriver::config)
        .Field("maxMomentumForWoble", &DragTouchDriver::maxMomentumForWoble)
        .Field("maxTimeForWobble", &DragTouchDriver::maxTimeForWobble)
        .Method("GetDriverName", &DragTouchDriver::GetDriverName)
        .Method("Enabled", &DragTouchDriver::Enabled);
}
