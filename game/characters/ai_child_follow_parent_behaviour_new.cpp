/*
 * Fits the shared follow core to the walking locomotion, with a distance measure that followType
 * can switch at run time. The public distance query finds the parent's current face and then uses
 * the same DistanceToParentFace hook the core is given, so both give the same figure for the same
 * pair of faces.
 */
#include "game/characters/ai_child_follow_parent_behaviour_new.h"

#include <cmath>

#include "engine/math/vector2.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/devtools/debug_settings.h"
#include "game/foundation/util/math_util.h"
#include "game/world/nav/nav_face.h"

void AIChildFollowParentBehaviourNew::SetLocomotion(SubtractedCharacterLocomotion* locomotion) {
    _charLoco = engine::Ref<SubtractedCharacterLocomotion>(locomotion);
}

void AIChildFollowParentBehaviourNew::SetFollowStatus(FollowStatus value) {
    // A repeated status does nothing, so a cached door face is dropped only on a real change into
    // Following or Reuniting.
    if (value == followStatus) return;
    followStatus = value;
    if (value == FollowStatus::Following || value == FollowStatus::Reuniting) ClearDoorReference();
}

BaseCharacterLocomotion* AIChildFollowParentBehaviourNew::ChildLocomotion() const {
    return _charLoco.Get();
}

float AIChildFollowParentBehaviourNew::CalculateDistanceBetweenParentAndFace(const NavFace* face) const {
    const AIWalkerCharacter* parent = parentCharacter.Get();
    const BaseCharacterLocomotion* parentLoco =
        parent != nullptr ? parent->baseCharLocomotion.Get() : nullptr;
    const NavFace* parentFace = parentLoco != nullptr ? parentLoco->currentFace() : nullptr;
    // The 0 stands for "nothing to measure" as well as for no distance at all, so a caller that
    // looks for the nearest face has to rule out a missing parent face itself.
    if (parentFace == nullptr || face == nullptr) return 0.0f;
    return DistanceToParentFace(parentFace, face);
}

float AIChildFollowParentBehaviourNew::DistanceToParentFace(const NavFace* parentFace,
                                                            const NavFace* face) const {
    const engine::Vector3 a = parentFace->cameraSpacePosition;
    const engine::Vector3 b = face->cameraSpacePosition;
    switch (followType) {
        case FollowType::Manhattan:
            return MathUtil::ManhattanDistanceInCameraSpace(engine::Vector2(a.x, a.y),
                                                            engine::Vector2(b.x, b.y));
        case FollowType::World:
            // The straight line in the world, height included: an offset of (3, 0, 4) gives 5.
            return (parentFace->worldPosition - face->worldPosition).magnitude();
        case FollowType::CameraSpace:
            // The helper returns a square. The root brings it back to a plain length, as in the
            // world case.
            return std::sqrt(MathUtil::DistanceSquaredCameraFlattened(a, b));
        case FollowType::VerticalCameraSpace:
            return std::sqrt(MathUtil::VerticalDistanceSquaredCameraFlattened(a, b));
    }
    // Reached only when followType holds a number outside the four enumerators.
    return 0.0f;
}

void AIChildFollowParentBehaviourNew::FaceDirection(engine::Vector3 worldDirection) {
    if (SubtractedCharacterLocomotion* locomotion = _charLoco.Get())
        locomotion->SetFaceDirection(worldDirection);
}

bool AIChildFollowParentBehaviourNew::TraceOn() const {
    return DebugSettings::CharShowChildDebug();
}
