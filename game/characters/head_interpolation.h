#pragma once
// HeadInterpolation: smooths the head bone after animation and, while the character looks roughly
// ahead, straightens it to look along its own forward with the head's rest up, so a head that the clips
// swing about follows the body calmly. Runs in the late step, after the animators have posed the bone
// (game_execution_order.cpp); a missing head bone does nothing.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"

class HeadInterpolation : public engine::Behaviour {
  public:
    /// v̂ · the character's forward must exceed this for the head to be straightened.
    static constexpr float kLookAheadDot = 0.4722222f;
    /// The head's forward · the character's forward must exceed this as well.
    static constexpr float kHeadForwardDot = 0.5f;
    static constexpr float kLookDistance = 10.0f;
    static constexpr float kMaxLookSqrDistance = 400.0f;

    engine::Ref<engine::Transform> headBone;
    /// Designer-set; nothing here depends on it.
    engine::Ref<engine::Transform> hatBone;
    float headTurnSpeed = 10.0f;
    /// In this component's local space; the set-up step takes it from the head bone.
    engine::Vector3 headUp = engine::Vector3::up;
    /// The head rotation of the previous frame.
    engine::Quaternion prevLookDir = engine::Quaternion::identity;

    /// headUp = the head bone's negated right axis in this component's space; the smoothing starts from
    /// the bone's rotation.
    void Awake() override;
    void LateUpdate() override { UpdateHeadMovement(); }
    void UpdateHeadMovement();

    static void RegisterType(engine::TypeBuilder<HeadInterpolation>& builder);
};
