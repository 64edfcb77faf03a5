#pragma once
// RotateTouchDriver: the handle through which a finger turns a Rotate mover. The finger's ray meets a
// plane across the turn axis through the touched point; the angle swept about the axis, summed step by
// step, sets a target that the turn chases at a bounded speed. The handle lets go when the grabbed
// point has fallen too far behind the finger on screen.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/plane.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_touch_driver.h"
#include "game/mechanisms/drivers/rotate_input_config.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class RotateTouchDriver : public engine::Behaviour, public ITouchDriver, public QNCommon::IHoverable {
  public:
    /// Catch-up factor of the landscape playtest experiment.
    static constexpr float kLandscapeCatchupMultiplier = 2.0f;
    /// Below this product of lengths two directions have no angle between them.
    static constexpr double kMinDirectionProduct = 1e-15;

    /// Unset: the Mover on the parent object.
    engine::Ref<Mover> mover;
    /// Unset: the scene's shared tuning; without one, the tuning defaults.
    engine::Ref<RotateInputConfig> config;

    void Start() override;
    void Update() override;

    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch& touch) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch& touch) override {}
    bool Enabled() override;
    bool CanHandleTap(GameTouch& touch) override { return false; }
    bool CanHandleDrag(GameTouch& touch) override { return true; }
    std::string GetDriverName() override { return "RotateHandle"; }

    void OnHover() override;
    void OnHoverEnd() override {}

    engine::Vector3 GetRotationPlaneNormalWS() const;
    /// ±pushAngle in the sense a finger pressing into the screen would turn the wheel; +pushAngle when
    /// the ray misses the plane.
    float GetInitPushAngle(engine::Vector2 screenPosition);
    /// Degrees swept about the axis since the last call (since `beginTouch` records the start); 0 when
    /// the ray misses the plane.
    float GetDeltaAngleFromTouch(engine::Vector2 screenPosition, bool beginTouch);
    float GetNewAngleFromDelta(float delta) const;
    bool ShouldRelease(const GameTouch& touch) const;

    float MaxAngularSpeed() const {
        return config ? config->maxAngularSpeed : RotateInputConfig::kDefaultMaxAngularSpeed;
    }
    bool ReleaseOverDist() const {
        return config ? config->releaseOverDist : RotateInputConfig::kDefaultReleaseOverDist;
    }
    float ReleaseDist() const {
        return config ? config->releaseDist : RotateInputConfig::kDefaultReleaseDist;
    }
    float PushAngle() const { return config ? config->pushAngle : RotateInputConfig::kDefaultPushAngle; }

    bool touching() const { return _touching; }
    float desiredAngle() const { return _desiredAngle; }
    float currentAngle() const { return _currentAngle; }
    float catchupMultiplier() const { return _catchupMultiplier; }

    /// Editor drawing: a small yellow sphere where the finger grabbed the touch plane.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<RotateTouchDriver>& builder);

  private:
    engine::Plane _touchPlane;
    engine::Vector3 _touchHitPosition;
    engine::Vector3 _touchPlaneOrigin;
    engine::Vector3 _touchBeganPositionLS;
    engine::Vector3 _previousPlaneHitPosition;
    float _desiredAngle = 0.0f;
    float _currentAngle = 0.0f;
    bool _touching = false;
    float _catchupMultiplier = 1.0f;
};
