/*
 * In each fixed step the followed transform's pose is copied to a 2D body through MovePosition and
 * MoveRotation, dropping the world z.
 */
#include "game/mechanisms/drivers/deprecated_dragger_physics_2d_follower.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

void DEPRECATED_DraggerPhysics2DFollower::Start() {
    // When both references are missing, only followTransform is named in the message.
    if (!followTransform || !rigidBody)
        D::Error("DEPRECATED_DraggerPhysics2DFollower", gameObject()->name, "needs",
                 !followTransform ? "a followTransform" : "a rigidBody", "; it moves nothing.", this);
}

void DEPRECATED_DraggerPhysics2DFollower::FixedUpdate() {
    const engine::Transform* followed = followTransform.Get();
    engine::Rigidbody2D* body = rigidBody.Get();
    // Both references are looked up again in each step, so the follower also stops quietly if
    // either becomes null after Start.
    if (followed == nullptr || body == nullptr) return;
    const engine::Vector3 position = followed->position();
    body->MovePosition({position.x, position.y});
    body->MoveRotation(followed->localEulerAngles().z);
}

void DEPRECATED_DraggerPhysics2DFollower::RegisterType(
    engine::TypeBuilder<DEPRECATED_DraggerPhysics2DFollower>& builder) {
    builder.Field("followTransform", &DEPRECATED_DraggerPhysics2DFollower::followTransform)
        .Field("rigidBody", &DEPRECATED_DraggerPhysics2DFollower::rigidBody);
}
