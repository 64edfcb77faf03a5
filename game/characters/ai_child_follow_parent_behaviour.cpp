/*
 * Fits the shared follow core to a stepped locomotion by answering which locomotion to drive, how
 * far a face lies from the parent's, how to turn the child and when to trace. ChangeStatus
 * forwards to SetFollowStatus, so a status change made through either also decides whether the
 * cached door face survives.
 */
#include "game/characters/ai_child_follow_parent_behaviour.h"

#include "engine/math/vector2.h"
#include "game/characters/character_locomotion.h"
#include "game/devtools/debug_settings.h"
#include "game/foundation/util/math_util.h"
#include "game/world/nav/nav_face.h"

void AIChildFollowParentBehaviour::SetLocomotion(CharacterLocomotion* locomotion) {
    _charLoco = engine::Ref<CharacterLocomotion>(locomotion);
}

void AIChildFollowParentBehaviour::SetFollowStatus(FollowStatus value) {
    // Setting the current status again returns before the clear, so a door face cached since the
    // last change is kept. Separated keeps it too.
    if (value == followStatus) return;
    followStatus = value;
    if (value == FollowStatus::Following || value == FollowStatus::Reuniting) ClearDoorReference();
}

BaseCharacterLocomotion* AIChildFollowParentBehaviour::ChildLocomotion() const {
    return _charLoco.Get();
}

float AIChildFollowParentBehaviour::DistanceToParentFace(const NavFace* parentFace,
                                                         const NavFace* face) const {
    // Only x and y are passed on, so camera depth plays no part. Both faces must be non-null.
    return MathUtil::ManhattanDistanceInCameraSpace(
        engine::Vector2(parentFace->cameraSpacePosition.x, parentFace->cameraSpacePosition.y),
        engine::Vector2(face->cameraSpacePosition.x, face->cameraSpacePosition.y));
}

void AIChildFollowParentBehaviour::FaceDirection(engine::Vector3 worldDirection) {
    if (CharacterLocomotion* locomotion = _charLoco.Get()) locomotion->SetFaceDirection(worldDirection);
}

bool AIChildFollowParentBehaviour::TraceOn() const {
    return DebugSettings::CharShowMotherDebug();
}
