/*
 * Works out how far a character must be shifted along the camera's forward so that faces which
 * meet on screen but lie at different depths can be crossed, and decides whether a step in
 * progress must be broken off. A negative offset is a pull toward the camera. The depth functions
 * go from faces to a signed distance and from there to a world vector, while the link check asks
 * the nav service about the link and about other characters near the end face. No state is kept
 * here: results follow the current camera, service and steps, and a missing camera or service
 * gives a neutral answer.
 */
#include "game/characters/character_locomotion_util.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/loco_step.h"
#include "game/foundation/util/camera_util.h"
#include "game/foundation/util/math_util.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"

namespace {

// Without a camera it returns false and leaves the argument unset, so callers must test the result
// before using it.
bool CameraForward(engine::Vector3& forward) {
    const engine::Camera* camera = CameraUtil::GetCamera();
    if (camera == nullptr) return false;
    forward = camera->transform()->forward();
    return true;
}

// The distance is squared, so kOnScreenEpsilon is in squared units too.
bool OnScreenTogether(engine::Vector3 a, engine::Vector3 b) {
    return MathUtil::DistanceSquaredCameraFlattened(a, b) < CharacterLocomotionUtil::kOnScreenEpsilon;
}

// Without a NavInput instance no character counts as player-controlled, and the link check then
// treats the others as companions.
bool TakesPlayerInput(const BaseCharacterLocomotion* character) {
    const NavInput* input = NavInput::Instance();
    return input != nullptr && input->CanBaseCharacterReceiveNavInput(character);
}

bool OnStairOrLadderTransition(const LocoStep& step) {
    return step.StairTransition() || step.LadderTransition();
}

}  // namespace

// A manual offset wins over the edge calculation, even when it is zero. The ignore face matters
// only when the edges are calculated.
float CharacterLocomotionUtil::CalculateDepthOffsetOfFace(const NavFace* face,
                                                          bool calculateMaxEdgeDepthOffset,
                                                          const NavFace* ignoreFacesBlockingThisFace) {
    if (face == nullptr) return 0.0f;
    if (face->hasManualDepthOffset) return face->manualDepthOffset;
    if (calculateMaxEdgeDepthOffset) return GetMaxEdgeDepthOffsetForFace(face, ignoreFacesBlockingThisFace);
    return 0.0f;
}

float CharacterLocomotionUtil::CalculateDepthOffsetOfFace(const GeoFace& face) {
    return face.hasManualDepthOffset ? face.manualDepthOffset : 0.0f;
}

// Takes the minimum over the connected edges, starting from 0, so the result is never positive:
// neighbours farther from the camera do not push the character back. Edge distances of 2, -1.5 and
// -4 give -4; a lone 2 gives 0.
float CharacterLocomotionUtil::GetMaxEdgeDepthOffsetForFace(const NavFace* face,
                                                            const NavFace* ignoreFacesBlockingThisFace) {
    if (face == nullptr) return 0.0f;
    engine::Vector3 forward;
    if (!CameraForward(forward)) return 0.0f;
    const engine::Ref<NavService> service = NavService::Instance();
    const NavService* links = service.Get();

    float result = 0.0f;
    for (int i = 0; i < face->EdgeCount(); ++i) {
        const NavEdge* a = face->Edge(i);
        if (a == nullptr) continue;
        for (const NavEdge* b : a->connectedEdges) {
            if (b == nullptr) continue;
            const NavFace* bFace = b->navFace;
            // Skips a neighbour that covers the ignore face on screen, so it cannot add to the
            // pull. The ignore face itself still counts.
            if (ignoreFacesBlockingThisFace != nullptr && bFace != nullptr &&
                bFace != ignoreFacesBlockingThisFace &&
                OnScreenTogether(bFace->cameraSpacePosition,
                                 ignoreFacesBlockingThisFace->cameraSpacePosition))
                continue;
            // A pair without a link record counts, as does a flat link. A ladder link counts only
            // when both faces are ladders; other link types are left out.
            const NavEdgeLink* link = links != nullptr ? links->GetLink(a, b) : nullptr;
            bool counts = link == nullptr || link->navLinkType == NavEdgeLink::NavLinkType::Flat;
            if (!counts && link->navLinkType == NavEdgeLink::NavLinkType::Ladder)
                counts = a->navFace != nullptr && a->navFace->navFaceType == NavFace::NavFaceType::Ladder &&
                         bFace != nullptr && bFace->navFaceType == NavFace::NavFaceType::Ladder;
            if (!counts) continue;
            result = std::min(result, engine::Vector3::Dot(forward, b->worldPosition - a->worldPosition));
        }
    }
    return result;
}

engine::Vector3 CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(float depthOffset) {
    engine::Vector3 forward;
    if (!CameraForward(forward)) return engine::Vector3::zero;
    return forward * depthOffset;
}

// Between the ends the stronger pull of the two faces applies, and exactly at 0 or 1 the offset is
// that of the face stood on. With 0 at the start face and -3 at the end face, the offset is 0 at
// progress 0 and -3 from then on. It switches rather than blends, and the tests need progress to
// be exactly 0 or 1.
engine::Vector3 CharacterLocomotionUtil::GetDepthOffsetForStep(const LocoStep& step) {
    const float a = CalculateDepthOffsetOfFace(step.start.face, true, nullptr);
    const float b = CalculateDepthOffsetOfFace(step.end.face, true, nullptr);
    float offset = std::min(a, b);
    if (step.progress == 0.0f)
        offset = a;
    else if (step.progress == 1.0f)
        offset = b;
    return CalculatePositionOffsetFromDepthOffset(offset);
}

// The first pair of edges that meet on screen decides, in the faces' edge order. If A's edge lies
// 10 deep and B's 7, the result is -3. Zero also stands for no meeting pair, a missing face or no
// camera.
float CharacterLocomotionUtil::CalculateDepthOffsetFromFaceAToB(const NavFace* faceA, const NavFace* faceB) {
    if (faceA == nullptr || faceB == nullptr) return 0.0f;
    const engine::Transform* camera = CameraUtil::GetCameraTransform();
    if (camera == nullptr) return 0.0f;
    for (int i = 0; i < faceA->EdgeCount(); ++i) {
        const NavEdge* a = faceA->Edge(i);
        if (a == nullptr) continue;
        for (int j = 0; j < faceB->EdgeCount(); ++j) {
            const NavEdge* b = faceB->Edge(j);
            if (b == nullptr || !OnScreenTogether(a->cameraSpacePosition, b->cameraSpacePosition)) continue;
            return engine::Vector3::Dot(camera->forward(), b->worldPosition - a->worldPosition);
        }
    }
    return 0.0f;
}

// The height is in world space but the depth is the z in the camera's space.
void CharacterLocomotionUtil::CalculateDepthOfLocator(const Locator& locator, float& faceY,
                                                      float& faceDepth) {
    faceY = locator.worldPosition.y;
    const engine::Transform* camera = CameraUtil::GetCameraTransform();
    faceDepth = camera != nullptr ? camera->InverseTransformPoint(locator.worldPosition).z : 0.0f;
}

bool CharacterLocomotionUtil::IsCharacterLinkBroken(const BaseCharacterLocomotion* character) {
    if (character == nullptr) return false;
    const engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() == nullptr) return false;
    const LocoStep& step = *character->currentStep();
    NavFace* endFace = step.end.face;

    // The address comparison tells which half the step is in. The link is required only in the
    // first half; once the character is in the second half, losing it does not break the step.
    if (&step.currentHalfStep() == &step.start && service->GetLink(step.start.face, endFace) == nullptr)
        return true;

    // A player-controlled character at rest on the end face breaks the step at whatever progress.
    // Others at rest there are left to the checks below.
    if (const BaseCharacterLocomotion* standing =
            service->IsAnyCharacterStandingStillOnNavFace(endFace, character);
        standing != nullptr && TakesPlayerInput(standing))
        return true;

    const BaseCharacterLocomotion* other = service->IsAnyCharacterOnOrMovingAroundNavFace(endFace, character);
    if (other == nullptr) return false;
    const LocoStep& otherStep = *other->currentStep();

    // Against a moving player-controlled character the step yields only past its own half-way
    // point, and only when the other is about as far along or farther: at 0.8 against 0.9 the
    // checks go on, at 0.4 the step holds.
    if (TakesPlayerInput(other)) {
        const float p = step.progress;
        if (p <= 0.5f) return false;
        const float q = otherStep.progress;
        const bool otherAhead = q >= p - kProgressTolerance;
        if (!otherAhead) return false;
        if (OnStairOrLadderTransition(step) && OnStairOrLadderTransition(otherStep) &&
            q <= kOtherProgressLimit)
            return true;
        // Otherwise the two collide only when both are on their last step to the same face; if
        // either is merely passing through, the step goes on.
        NavFace* destination = character->GetDestination();
        NavFace* otherDestination = other->GetDestination();
        return destination == otherDestination && otherStep.end.face == otherDestination &&
               step.end.face == destination;
    }

    // A companion heading for the face claims it; the child never does.
    if (other->gameObject() != nullptr && other->gameObject()->GetComponent<AIChildCharacter>() != nullptr)
        return false;
    // A companion that only crosses the face on its way elsewhere does not break the step.
    return other->GetDestination() == endFace;
}
