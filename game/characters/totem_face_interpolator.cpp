/*
 * Turns elapsed time into a totem's position, up vector, orientation and depth offset while it
 * crosses from one face to another. TravelFromTo loads the move, Advance sets progress and
 * position and ends by recomputing the depth offset, and GetTotemsOrientation then reads progress
 * to decide whether the reference passes to the destination. Advance therefore has to run before
 * the orientation is asked for, as TravelFromTo leaves the progress of the previous move standing.
 * The depth offset also depends on the owning totem's base edges and their on-screen neighbours,
 * and on the values kept from the previous calculation.
 */
#include "game/characters/totem_face_interpolator.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "game/characters/character_locomotion_util.h"
#include "game/characters/totem_character.h"
#include "game/foundation/util/camera_util.h"
#include "game/foundation/util/math_util.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"

namespace {

// When face and edge centres lie closer together than this, the vector between them gives no
// dependable heading for LookRotation.
constexpr float kMinDirectionLength = 1e-5f;

/// The game camera's own forward (the rig's transform need not carry the view).
engine::Vector3 CameraForward() {
    const engine::Camera* camera = CameraUtil::GetCamera();
    // Without a camera the world's forward axis stands in, so the depth calculation still has a
    // direction to measure along.
    return camera != nullptr ? camera->transform()->forward() : engine::Vector3::forward;
}

// A missing end yields the zero vector, which GetCurrentFaceRotation recognises by its length and
// answers with the face's own rotation.
engine::Vector3 Direction(const Locator* from, const Locator* to) {
    if (from == nullptr || to == nullptr) return engine::Vector3::zero;
    return to->worldPosition - from->worldPosition;
}

}  // namespace

void TotemFaceInterpolator::TravelFromTo(NavFace* newOriginFace, NavEdge* newOriginEdge,
                                         NavFace* newDestinationFace, NavEdge* newDestinationEdge,
                                         float duration, engine::Quaternion rotation) {
    _elapsedTime = 0.0f;
    originFace = newOriginFace;
    originEdge = newOriginEdge;
    destinationFace = newDestinationFace;
    destinationEdge = newDestinationEdge;
    _duration = duration;
    needsTransitionToDestination = true;
    if (originFace != nullptr) originFace->enable = true;
    _orientCurrentFace = originFace;
    _orientCurrentEdge = originEdge;
    _referenceIsDestination = false;
    // Starting from zero means the first depth calculation of this move subtracts no earlier
    // length and cannot pick up the depth of the move before.
    _previousMovingDepthOffset = 0.0f;
    depthOffset = engine::Vector3::zero;
    // Must come after the three reference fields are set, because the relative orientation is
    // measured against whatever face and edge they name.
    CacheTotemsOrientationToCurrentFace(rotation);
}

float TotemFaceInterpolator::Advance(float timeDelta) {
    _elapsedTime += timeDelta;
    // A duration of zero or less counts as complete at once, which also avoids the division. The
    // clamp holds the totem at the destination when a long frame overshoots.
    progress = _duration <= 0.0f ? 1.0f : std::clamp(_elapsedTime / _duration, 0.0f, 1.0f);
    const engine::Vector3 originUp = originFace != nullptr ? originFace->worldUp : engine::Vector3::up;
    const engine::Vector3 destinationUp = destinationFace != nullptr ? destinationFace->worldUp : originUp;
    // The blend is not normalised: halfway between two perpendicular unit vectors its length is
    // about 0.71.
    faceUp = engine::Vector3::Lerp(originUp, destinationUp, progress);

    if (progress <= 0.5f) {
        // Each half of the move gets its own 0 to 1 range. Progress 0.25 gives t = 0.5, midway
        // from the origin's centre to its edge; progress 0.75 gives 0.5 below, midway from the
        // destination's edge to its centre. A missing edge collapses its half onto the face
        // centre.
        const float t = std::clamp(2.0f * progress, 0.0f, 1.0f);
        const engine::Vector3 from = originFace != nullptr ? originFace->worldPosition : position;
        const engine::Vector3 to = originEdge != nullptr ? originEdge->worldPosition : from;
        position = engine::Vector3::Lerp(from, to, t);
    } else {
        const float t = std::clamp(2.0f * (progress - 0.5f), 0.0f, 1.0f);
        const engine::Vector3 to = destinationFace != nullptr ? destinationFace->worldPosition : position;
        const engine::Vector3 from = destinationEdge != nullptr ? destinationEdge->worldPosition : to;
        position = engine::Vector3::Lerp(from, to, t);
    }
    CalculateDepthOffset();
    // The surplus lets the caller spend the rest of a frame on a following move: with a duration
    // of 0.1 s and 0.12 s elapsed it is 0.02 s.
    return _elapsedTime > _duration ? _elapsedTime - _duration : 0.0f;
}

engine::Quaternion TotemFaceInterpolator::GetCurrentFaceRotation() const {
    if (_orientCurrentFace == nullptr) return engine::Quaternion::identity;
    // The ends swap after the handover so that forward follows the direction of travel in both
    // halves. Otherwise a straight crossing between two level faces would flip the reference by
    // 180 degrees.
    const engine::Vector3 direction = _referenceIsDestination
                                          ? Direction(_orientCurrentEdge, _orientCurrentFace)
                                          : Direction(_orientCurrentFace, _orientCurrentEdge);
    // A face without a usable edge direction falls back to its own rotation, so the kept orientation
    // stays a rotation.
    if (direction.magnitude() < kMinDirectionLength) return _orientCurrentFace->worldRotation.normalized();
    return engine::Quaternion::LookRotation(direction.normalized(), _orientCurrentFace->worldUp);
}

void TotemFaceInterpolator::CacheTotemsOrientationToCurrentFace(engine::Quaternion rotation) {
    // Multiplying by the inverse on the left makes reference times kept value give back the
    // rotation passed in. With a reference yaw of 90 degrees and a totem yaw of 120, the kept yaw
    // is 30.
    _totemsEntryOrientationRelativeToCurrentFace =
        engine::Quaternion::Inverse(GetCurrentFaceRotation()) * rotation;
}

engine::Quaternion TotemFaceInterpolator::GetTotemsOrientation() {
    if (overHalfWay() && needsTransitionToDestination) {
        // The order matters here: the orientation and the turn are taken while the origin is still
        // the reference, then the reference changes, then the turned orientation is stored against
        // the new one. The return below thus yields exactly turn times before on this call.
        // Switching first would read the old relative value against the wrong face.
        const engine::Quaternion before =
            GetCurrentFaceRotation() * _totemsEntryOrientationRelativeToCurrentFace;
        const engine::Quaternion turn = CalculateRotationFromOriginToDestination();
        SwitchToDestinationFace();
        CacheTotemsOrientationToCurrentFace(turn * before);
    }
    return GetCurrentFaceRotation() * _totemsEntryOrientationRelativeToCurrentFace;
}

void TotemFaceInterpolator::SwitchToDestinationFace() {
    _orientCurrentFace = destinationFace;
    _orientCurrentEdge = destinationEdge;
    _referenceIsDestination = true;
    // A later TravelFromTo that leaves from this face enables it again.
    if (destinationFace != nullptr) destinationFace->enable = false;
    needsTransitionToDestination = false;
}

engine::Quaternion TotemFaceInterpolator::CalculateRotationFromOriginToDestination() const {
    const engine::Vector3 outward = Direction(originFace, originEdge).normalized();
    const engine::Vector3 inward = Direction(destinationEdge, destinationFace).normalized();
    const engine::Vector3 originUp = originFace != nullptr ? originFace->worldUp : engine::Vector3::up;
    const engine::Vector3 destinationUp = destinationFace != nullptr ? destinationFace->worldUp : originUp;
    return engine::Quaternion::FromToRotation(outward, inward) *
           engine::Quaternion::FromToRotation(originUp.normalized(), destinationUp.normalized());
}

// An offset of 4 is about 2.31 steps, so it becomes 2 steps, about 3.46. Changes too small to
// reach another step leave the drawn depth unchanged.
float TotemFaceInterpolator::QuantiseDepthOffset(float offset) {
    // nearbyint rounds halves to the even integer in the default rounding mode.
    return std::nearbyint(offset / kDepthOffsetStep) * kDepthOffsetStep;
}

void TotemFaceInterpolator::CalculateDepthOffset() {
    const engine::Vector3 forward = CameraForward();
    // Read before depthOffset is overwritten at the end, since the edge distances below are
    // reduced by the length of the previous offset.
    const float currentLength = depthOffset.magnitude();
    NavFace* face = currentFace();
    float offset = CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, false, nullptr);

    if (_totem != nullptr) {
        const auto& adjacent = _totem->adjacentNavEdges();
        for (const NavEdge* adjacentEdge : adjacent) {
            if (adjacentEdge == nullptr) continue;
            for (std::size_t i = 0; i < TotemCharacter::kBaseEdgeCount; ++i) {
                const NavEdge* baseEdge = _totem->BaseEdge(i);
                if (baseEdge == nullptr) continue;
                // Only pairs that coincide on screen count, however far apart they are in depth.
                // The first matching base edge settles an adjacent edge.
                if (MathUtil::DistanceSquaredCameraFlattened(adjacentEdge->cameraSpacePosition,
                                                             baseEdge->cameraSpacePosition) >=
                    CharacterLocomotionUtil::kOnScreenEpsilon)
                    continue;
                const float d =
                    engine::Vector3::Dot(forward, adjacentEdge->worldPosition - baseEdge->worldPosition) -
                    currentLength;
                // The offset multiplies the camera's forward, so the smallest value is the one
                // nearest the camera. With no previous length, an adjacent edge 5 units nearer
                // than the base edge gives -5, which rounds to -3 steps, about -5.2.
                offset = std::min(offset, d);
                break;
            }
        }
    }

    const bool moving = !hasFinished();
    if (moving) {
        // Both offsets are expressed from the current face, so origin and destination can be
        // compared and the nearer one taken for the whole move.
        auto towards = [&](const NavFace* other) {
            return CharacterLocomotionUtil::CalculateDepthOffsetFromFaceAToB(face, other) +
                   CharacterLocomotionUtil::CalculateDepthOffsetOfFace(other, true, nullptr);
        };
        const float movingOffset = std::min(towards(originFace), towards(destinationFace));
        _previousMovingDepthOffset = movingOffset;
        offset = std::min(offset, movingOffset);
    }
    // During a move this changes nothing, as the value was just included above. It matters in the
    // first calculation after the move ends, which keeps the last moving depth once more.
    if (_wasMovingLastFrame) offset = std::min(offset, _previousMovingDepthOffset);

    offset = QuantiseDepthOffset(offset);
    _wasMovingLastFrame = moving;
    depthOffset = forward * offset;
}
