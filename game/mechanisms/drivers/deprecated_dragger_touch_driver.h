#pragma once
// DEPRECATED_DraggerTouchDriver: the touch driver of an older dragger. The finger is followed on a
// plane through the point where the touch began, across the drag axis; the displacement follows the
// finger freely within the limits and snaps to the nearest whole unit when the finger lifts.
//
// Unlike the newer handles it does not add itself to the interface collector: the collector gathers it
// with the scene at its own set-up.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/plane.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class DEPRECATED_DraggerDriver;
class HandleController;
class InteractionGlow;

class DEPRECATED_DraggerTouchDriver : public engine::Behaviour, public ITouchDriver {
  public:
    /// Without one the driver ignores every touch (named once, at its start).
    engine::Ref<DEPRECATED_DraggerDriver> draggerDriver;
    bool touchActive = false;

    void Start() override;
    void Update() override;

    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch&) override {}
    /// True even while disabled: the touches that reach it then are ignored.
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return false; }
    bool CanHandleDrag(GameTouch&) override { return true; }
    std::string GetDriverName() override;

    /// Lets the finger drag again and expands the handles. For scene logic.
    void EnableDragger();
    /// Ends a drag in progress with its snap, ignores touches and retracts the handles. For scene logic.
    void DisableDragger();
    /// Snaps the displacement to a whole unit, pushes it and ends the touch.
    void EndDragging();
    void UpdateDraggerDriver();
    /// Follows the finger's screen point onto the touch plane; a ray that misses it changes nothing.
    void CalculateDisplacementFromTouch(engine::Vector2 screenPosition);

    /// The scene camera's ray through the screen point meets the plane at t > 0. False (hit untouched)
    /// without a camera, for a ray along the plane, or for a plane behind the ray's origin.
    static bool RaycastTouchPlane(const engine::Plane& plane, engine::Vector2 screenPosition,
                                  engine::Vector3& hit);
    /// Every active HandleController on a direct child of the object.
    static void CollectHandles(const engine::Transform& parent,
                               std::vector<engine::Ref<HandleController>>& handles);

    bool draggerEnabled() const { return _draggerEnabled; }
    engine::Vector3 touchHitPosition() const { return _touchHitPosition; }
    const engine::Plane& touchPlane() const { return _touchPlane; }
    const std::vector<engine::Ref<HandleController>>& handles() const { return _handles; }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerTouchDriver>& builder);

  private:
    engine::Vector3 _touchHitPosition;
    engine::Plane _touchPlane;
    std::vector<engine::Ref<HandleController>> _handles;
    float _touchStartDisplacement = 0.0f;
    bool _draggerEnabled = true;
    engine::Ref<InteractionGlow> _interactionGlow;
    /// Where the touch began, in the driver's origin frame.
    engine::Vector3 _touchStartPositionLS;
};
