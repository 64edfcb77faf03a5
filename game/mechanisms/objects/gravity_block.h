#pragma once
// GravityBlock: a block carried rigidly while an older rotator turns and dropped under 2-D physics
// when it stops. Its body is kinematic (following its transform, which the rotator carries) while the
// rotator moves, and dynamic from rest once the rotator is still.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_RotatorPhysicsActuator;

class GravityBlock : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody2D> blockRigidBody;
    engine::Ref<DEPRECATED_RotatorPhysicsActuator> parentRotator;

    /// Names what is missing, once: without both the block does nothing.
    void Start() override;
    void FixedUpdate() override;

    static void RegisterType(engine::TypeBuilder<GravityBlock>& builder);
};
