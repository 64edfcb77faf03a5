#pragma once
// DEPRECATED_RotatorTouchDriver: the touch driver of an older rotator. The finger is followed on a
// plane across the turn axis at the height (along the axis) of the point where the touch began; the
// plane follows the rotator's parent. The angle adds up the finger's turn about the axis from event to
// event, within the limits when they are on, and snaps to the nearest step when the finger lifts.
//
// Scene logic switches it on and off; with disableWhenCharacterPresent it is also off, re-evaluated
// every frame, while a character stands on the faces its CharacterNavDetector watches. Handles
// retract while it is off. Like the dragger's, it is gathered by the interface collector at set-up.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class CharacterNavDetector;
class DEPRECATED_RotatorDriver;
class HandleController;
class InteractionGlow;

class DEPRECATED_RotatorTouchDriver : public engine::Behaviour, public ITouchDriver {
  public:
    /// Without one the driver ignores every touch (named once, at its start).
    engine::Ref<DEPRECATED_RotatorDriver> rotatorDriver;
    /// Needs a CharacterNavDetector on the same object; without one nobody ever counts as present.
    bool disableWhenCharacterPresent = false;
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

    /// Switches the rotator on from scene logic (a present character may switch it off again next frame).
    void EnableRotator();
    void DisableRotator();
    /// On when asked and switched on by scene logic; becoming off ends a turn in progress with its snap.
    /// The handles follow.
    void UpdateRotatorEnabled(bool request);
    /// On exactly when no character stands on the detector's faces.
    void UpdateHandleRetraction();
    /// Snaps the angle to a step, pushes it and ends the touch.
    void EndRotation();
    void UpdateRotatorDriver();

    /// Keeps the part along the turn axis of the point's offset from the rotator's centre.
    void UpdateOriginOffset(engine::Vector3 worldPoint);
    /// Sets the plane across the axis through the centre (as the parent now stands) plus the offset.
    void UpdateTouchPlane();
    /// Adds the finger's turn about the axis since the last event; a ray that misses changes nothing.
    void UpdateDesiredAngleFromTouch(engine::Vector2 screenPosition, bool begin);

    bool rotatorEnabled() const { return _rotatorEnabled; }
    engine::Vector3 touchHitPosition() const { return _touchHitPosition; }
    engine::Vector3 touchPlaneOrigin() const { return _touchPlaneOrigin; }
    const engine::Plane& touchPlane() const { return _touchPlane; }
    engine::Quaternion currentRotatorOrientation() const { return _currentRotatorOrientation; }
    const std::vector<engine::Ref<HandleController>>& handles() const { return _handles; }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorTouchDriver>& builder);

  private:
    /// The rotator's centre in world terms: the parent frame applied to the origin's translation.
    engine::Vector3 PlaneCentre() const;

    engine::Vector3 _touchHitPosition;
    engine::Quaternion _currentRotatorOrientation = engine::Quaternion::identity;
    engine::Vector3 _previousPlaneHitPosition;
    engine::Plane _touchPlane;
    engine::Vector3 _touchPlaneOrigin;
    engine::Vector3 _touchPlaneOriginOffset;
    engine::Ref<CharacterNavDetector> _characterNavDetector;
    std::vector<engine::Ref<HandleController>> _handles;
    bool _rotatorEnabled = true;
    bool _externallyRotatorEnabled = true;
    engine::Ref<InteractionGlow> _interactionGlow;
};
