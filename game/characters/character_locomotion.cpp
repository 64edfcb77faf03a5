#include "game/characters/character_locomotion.h"

#include "engine/core/transform.h"
#include "game/characters/loco_step.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"

namespace {

using engine::Vector3;
using FaceType = NavFace::NavFaceType;

constexpr float kDirectionEpsilon = 0.00001f;
constexpr float kHalfEdge = 0.5f;

Vector3 Direction(Vector3 v) {
    const float length = v.magnitude();
    return length > kDirectionEpsilon ? v / length : Vector3::zero;
}

bool IsFlat(const NavFace* face) {
    return face != nullptr && face->navFaceType == FaceType::Flat;
}

bool IsStairsOrLadder(const NavFace* face) {
    return face != nullptr &&
           (face->navFaceType == FaceType::Stairs || face->navFaceType == FaceType::Ladder);
}

}  // namespace

bool CharacterLocomotion::GoingUp(const engine::Transform* animatorSpace, const NavFace* origin,
                                  const NavFace* dest) {
    if (origin == nullptr || dest == nullptr) return false;
    const Vector3 from = animatorSpace != nullptr
                             ? animatorSpace->InverseTransformPoint(origin->worldPosition)
                             : origin->worldPosition;
    const Vector3 to = animatorSpace != nullptr ? animatorSpace->InverseTransformPoint(dest->worldPosition)
                                                : dest->worldPosition;
    return Vector3::Dot(to - from, Vector3::up) >= 0.0f;
}

Vector3 CharacterLocomotion::GetRootOffset(const LocoStep& step, bool goingUp) {
    const NavEdge* end = step.end.edge;
    const NavFace* endFace = step.end.face;
    const NavFace* startFace = step.start.face;
    if (step.inFirstHalf() || end == nullptr || endFace == nullptr || startFace == nullptr)
        return Vector3::zero;
    const float s = goingUp ? kHalfEdge : -kHalfEdge;
    switch (startFace->navFaceType) {
        case FaceType::Flat:
            return end->worldPosition + end->worldForward * kHalfEdge - endFace->worldPosition;
        case FaceType::Stairs:
            return end->worldPosition - end->worldUp * s + end->worldForward * kHalfEdge -
                   endFace->worldPosition;
        case FaceType::Ladder:
            return end->worldPosition - end->worldUp * s - endFace->worldPosition;
    }
    return Vector3::zero;
}

Vector3 CharacterLocomotion::GetStepForwardDirection(const LocoStep& step) {
    const NavFace* startFace = step.start.face;
    const NavFace* endFace = step.end.face;
    const NavEdge* startEdge = step.start.edge;
    const NavEdge* endEdge = step.end.edge;
    if (IsFlat(startFace) && IsFlat(endFace))
        return SubtractedCharacterLocomotion::FlatStepForwardDirection(step);
    if (step.inFirstHalf()) {
        if (startFace == nullptr || startEdge == nullptr) return Vector3::zero;
        if (IsStairsOrLadder(startFace)) return Direction(startEdge->worldForward);
        return Direction(startEdge->worldPosition - startFace->worldPosition);
    }
    if (endFace == nullptr || endEdge == nullptr) return Vector3::forward;
    if (IsFlat(endFace)) return Direction(endFace->worldPosition - endEdge->worldPosition);
    return Direction(-endEdge->worldForward);
}
