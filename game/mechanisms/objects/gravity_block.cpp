/*
 * Switches a block's 2-D body between being carried and falling, according to whether the rotator
 * reports that it is moving. FixedUpdate decides this on every physics step, while Start only
 * reports missing references.
 */
#include "game/mechanisms/objects/gravity_block.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"
#include "tavik-common/core/Console/d.h"

void GravityBlock::Start() {
    if (!blockRigidBody || !parentRotator)
        D::Error("GravityBlock", gameObject()->name, "needs",
                 !blockRigidBody ? "a blockRigidBody" : "a parentRotator", "; it neither rides nor falls.",
                 this);
}

void GravityBlock::FixedUpdate() {
    engine::Rigidbody2D* body = blockRigidBody.Get();
    const DEPRECATED_RotatorPhysicsActuator* rotator = parentRotator.Get();
    if (body == nullptr || rotator == nullptr) return;
    // Both branches act only on a change of mode. Zeroing the velocity on every still step would
    // keep the block from ever gathering falling speed.
    if (rotator->isMoving()) {
        if (!body->isKinematic()) body->SetIsKinematic(true);
    } else if (body->isKinematic()) {
        // Released from rest, whatever it was carried at.
        body->velocity = engine::Vector2::zero;
        body->SetIsKinematic(false);
    }
}

void GravityBlock::RegisterType(engine::TypeBuilder<GravityBlock>& builder) {
    builder.Field("blockRigidBody", &GravityBlock::blockRigidBody)
        .Field("parentRotator", &GravityBlock::parentRotator);
}
