#pragma once
// DEPRECATED_DraggerPhysics2DFollower: keeps a two-dimensional body on an older mechanism's moving
// object, through kinematic moves in the fixed-rate step, so the 2-D world sees the mechanism move.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_DraggerPhysics2DFollower : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> followTransform;
    engine::Ref<engine::Rigidbody2D> rigidBody;

    /// Names what is missing, once: without both the follower does nothing.
    void Start() override;
    /// Moves the body to the x and y of followTransform's world position and turns it to the z of
    /// its local Euler angles; both land in this fixed step's physics.
    void FixedUpdate() override;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerPhysics2DFollower>& builder);
};
