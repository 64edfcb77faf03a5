#pragma once
// DragTouchDriver: the handle through which a finger slides a Translate mover. The finger's ray meets
// a plane fixed at the touch's start; the travel along the slide axis sets a target, and each frame
// the slide chases it at a bounded speed. A finger that strays too far from the handle's travel lets go.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/plane.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_touch_driver.h"
#include "game/mechanisms/drivers/drag_input_config.h"
#include "game/mechanisms/mover/mover_translator.h"

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class DragTouchDriver : public engine::Behaviour, public ITouchDriver, public QNCommon::IHoverable {
  public:
    static constexpr float kDefaultMaxMomentumForWobble = 2.0f;
    static constexpr float kDefaultMaxTimeForWobble = 0.3f;

    /// Unset: the Mover on the parent object.
    engine::Ref<Mover> mover;
    /// Unset: the scene's shared tuning; without one, the tuning defaults.
    engine::Ref<DragInputConfig> config;
    float maxMomentumForWoble = kDefaultMaxMomentumForWobble;
    float maxTimeForWobble = kDefaultMaxTimeForWobble;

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
    std::string GetDriverName() override { return "DragHandle"; }

    void OnHover() override;
    void OnHoverEnd() override {}

    /// The slide's drag-plane normal in world terms; zero when the slide axis has no drag plane.
    engine::Vector3 GetPlaneNormalWS() const;
    /// Where the finger's ray meets the touch plane, in the mover's local frame. False (and `touchLS`
    /// untouched) when the ray misses it or no game camera is known.
    bool GetTouchLS(engine::Vector2 screenPosition, engine::Vector3& touchLS) const;
    float CalculateDisplacementFromTouch(engine::Vector3 touchLS) const;
    bool ShouldRelease(engine::Vector3 touchLS) const;
    /// World box covering the handle's collider over the whole travel of the slide.
    engine::Bounds GetTouchBounds() const;

    /// The game camera's ray through a screen point meets the plane in front of the camera. Shared
    /// by the turn handle; allocates nothing.
    static bool RaycastTouchPlane(const engine::Plane& plane, engine::Vector2 screenPosition,
                                  engine::Vector3& hit, engine::Vector3* rayDirection = nullptr);

    float MaxSpeed() const { return config ? config->maxSpeed : DragInputConfig::kDefaultMaxSpeed; }
    bool ReleaseOverDistance() const {
        return config ? config->releaseOverDistance : DragInputConfig::kDefaultReleaseOverDistance;
    }
    float OffAxisReleaseDist() const {
        return config ? config->offAxisReleaseDist : DragInputConfig::kDefaultOffAxisReleaseDist;
    }
    float OnAxisReleaseDist() const {
        return config ? config->onAxisReleaseDist : DragInputConfig::kDefaultOnAxisReleaseDist;
    }

    bool touching() const { return _touching; }
    float desiredDisplacement() const { return _desiredDisplacement; }
    float currentDisplacement() const { return _currentDisplacement; }

    static void RegisterType(engine::TypeBuilder<DragTouchDriver>& builder);

  private:
    engine::Plane _touchPlane;
    engine::Vector3 _touchBeganPositionWS;
    float _touchBeganDisplacement = 0.0f;
    float _desiredDisplacement = 0.0f;
    float _currentDisplacement = 0.0f;
    float _touchTime = 0.0f;
    engine::Ref<engine::Collider> _touchCollider;
    bool _touching = false;
    MoverTranslator::State _onControlBeganState = MoverTranslator::State::Rest;
};
