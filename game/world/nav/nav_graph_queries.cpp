/*
 * Answers questions about the navigation graph by scanning the service's lists and walking from
 * edge to linked edge, with no state of its own. Most walks go from a face to its edges, from an
 * edge to connectedEdges, and on to the face that owns the linked edge, with the service's link
 * for that pair checked against a permission mask. Door and character questions run through cached
 * references instead and skip those whose object is gone. Occlusion compares two faces alone, by
 * camera depth, normals and screen distance.
 */
#include "game/world/nav/nav_graph_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/doortem.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

using engine::Vector3;

namespace {

/// Normals closer to perpendicular than 1 degree (1 - cos 1 deg, single precision).
constexpr float kPerpendicularNormalDot = 0.00015228987f;
/// A ceiling and a floor face each other when their normals lie this close to +z and -z.
constexpr float kOpposedNormalDot = 0.99f;
/// Faces nearer each other on screen than 0.6 units overlap.
constexpr float kOcclusionSqrDistance = 0.36f;

bool Contains(const std::vector<NavFace*>& faces, const NavFace* face) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// A pair of edges without a link fails just like a link of the wrong type, so callers can pass the
// result of GetLink straight in.
bool FitsMask(const NavEdgeLink* link, std::int32_t permissions) {
    return link != nullptr && link->IsPermissionValid(permissions);
}

}  // namespace

// ---- Faces near points ------------------------------------------------------------------------------

NavFace* NavGraphQueries::GetNavClosestToWorldPoint(const NavService& service, Vector3 point) {
    NavFace* best = nullptr;
    float bestSqrDistance = std::numeric_limits<float>::infinity();
    for (NavFace* face : service.navFaces()) {
        const float sqrDistance = (face->worldPosition - point).sqrMagnitude();
        // The null test lets the first face in whatever its distance; after that only a strictly
        // smaller distance replaces the best.
        if (best == nullptr || sqrDistance < bestSqrDistance) {
            best = face;
            bestSqrDistance = sqrDistance;
        }
    }
    return best;
}

NavFace* NavGraphQueries::GetNavClosestToScreenPoint(const NavService& service, Vector3 screenPoint) {
    const engine::Camera* camera = service.mainCamera.Get();
    if (camera == nullptr) return nullptr;
    // One world unit along z, as seen on screen: how far from the point a face may lie.
    const float radius = Vector3::Distance(camera->WorldToScreenPoint(Vector3::zero),
                                           camera->WorldToScreenPoint(Vector3(0.0f, 0.0f, 1.0f)));
    NavFace* best = nullptr;
    float bestHeight = -std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (NavFace* face : service.navFaces()) {
        if (face->screenUp.z >= 0.0f) continue;
        const Vector3 onScreen = camera->WorldToScreenPoint(face->worldPosition);
        // Depth is dropped from the projected face, so screenPoint must come with z 0 or its depth
        // would count as distance.
        const float distance = Vector3::Distance(Vector3(onScreen.x, onScreen.y, 0.0f), screenPoint);
        // Written as a negated "less than" so that a distance that is not a number is refused as
        // well.
        if (!(distance < radius)) continue;
        const float height = face->worldPosition.y;
        // Height decides first and screen distance only breaks ties. With faces at heights 3, 3
        // and 2 lying 20, 10 and 0 pixels from the point, the second wins: it matches the first in
        // height and is nearer, while the third is lower.
        if (height > bestHeight ||
            (distance < bestDistance && engine::Mathf::Approximately(height, bestHeight))) {
            best = face;
            bestHeight = height;
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Links and reach --------------------------------------------------------------------------------

NavEdgeLink* NavGraphQueries::GetLink(const NavService& service, const NavFace* faceA, const NavFace* faceB) {
    if (faceA == nullptr || faceB == nullptr) return nullptr;
    for (int i = 0; i < faceA->EdgeCount(); ++i)
        for (int j = 0; j < faceB->EdgeCount(); ++j)
            if (NavEdgeLink* link = service.GetLink(faceA->Edge(i), faceB->Edge(j))) return link;
    return nullptr;
}

void NavGraphQueries::GetAllFacesConnectedTo(const NavService& service, NavFace* startFace,
                                             std::int32_t permissions, std::vector<NavFace*>& faces,
                                             std::vector<NavFace*>& visitedFaces) {
    AppendFacesConnectedTo(service, startFace, permissions, faces, visitedFaces);
}

void NavGraphQueries::AppendFacesConnectedTo(const NavService& service, NavFace* face,
                                             std::int32_t permissions, std::vector<NavFace*>& faces,
                                             std::vector<NavFace*>& visitedFaces) {
    // Testing visitedFaces before going on is what ends the walk in a graph with loops. Faces the
    // caller puts in that list beforehand act as walls: they are neither listed nor walked
    // through.
    if (face == nullptr || Contains(visitedFaces, face)) return;
    faces.push_back(face);
    visitedFaces.push_back(face);
    for (int i = 0; i < face->EdgeCount(); ++i) {
        NavEdge* edge = face->Edge(i);
        // All linked edges are followed here, whereas the direction and radius queries take only
        // the front one.
        for (NavEdge* linked : edge->connectedEdges)
            if (FitsMask(service.GetLink(edge, linked), permissions))
                AppendFacesConnectedTo(service, linked->navFace, permissions, faces, visitedFaces);
    }
}

NavFace* NavGraphQueries::GetConnectedFaceInDirection(const NavService& service, const NavFace* startFace,
                                                      Vector3 direction, std::int32_t permissions) {
    if (startFace == nullptr) return nullptr;
    const Vector3 up = startFace->worldUp;
    const float upSqr = Vector3::Dot(up, up);
    NavEdge* chosen = nullptr;
    for (int i = 0; i < startFace->EdgeCount() && chosen == nullptr; ++i) {
        NavEdge* edge = startFace->Edge(i);
        Vector3 toEdge = edge->worldPosition - startFace->worldPosition;
        // Removes the part of the vector that runs along the face's up, leaving the direction
        // within the face's plane. With up (0, 1, 0) and an edge at (0.5, 0.2, 0) from the centre,
        // the dot is 0.2 and the result (0.5, 0, 0). An up of almost no length skips this, as the
        // division would blow up.
        if (!(upSqr < engine::Mathf::Epsilon)) toEdge = toEdge - up * (Vector3::Dot(toEdge, up) / upSqr);
        // The dot of two unit vectors reaches 1 only when they point the same way, so a direction
        // of length 2 would give 2 and match nothing. The first match ends the loop through its
        // condition.
        if (engine::Mathf::Approximately(Vector3::Dot(direction, toEdge.normalized()), 1.0f)) chosen = edge;
    }
    // The choice is final: if the matching edge has no link, or its link fails the mask, no other
    // edge is tried.
    if (chosen == nullptr || chosen->connectedEdges.empty()) return nullptr;
    NavEdge* linked = chosen->connectedEdges.front();
    return FitsMask(service.GetLink(chosen, linked), permissions) ? linked->navFace : nullptr;
}

std::vector<NavFace*> NavGraphQueries::GetConnectedFacesInRadius(const NavService& service,
                                                                 NavFace* startFace, std::int32_t radius,
                                                                 std::int32_t permissions,
                                                                 std::int32_t blockerType) {
    std::vector<NavFace*> faces;
    // The start face is not put in the list, so a later ring can add it through a link leading
    // back.
    AppendConnectedFaces(service, startFace, radius, permissions, faces, blockerType);
    return faces;
}

void NavGraphQueries::AppendConnectedFaces(const NavService& service, NavFace* startFace, std::int32_t radius,
                                           std::int32_t permissions, std::vector<NavFace*>& faces,
                                           std::int32_t blockerType) {
    // Only a negative radius stops the walk, so radius 0 still takes the direct neighbours.
    // Because the two numbers trade places at each ring, radius 2 with mask 5 runs as (2, 5), (5,
    // 1), (1, 4), (4, 0), (0, 3), (3, -1) and stops at (-1, 2), provided links keep fitting the
    // mask.
    if (radius < 0 || startFace == nullptr) return;
    for (int i = 0; i < startFace->EdgeCount(); ++i) {
        NavEdge* edge = startFace->Edge(i);
        if (edge->connectedEdges.empty()) continue;
        NavEdge* linked = edge->connectedEdges.front();
        NavFace* next = linked->navFace;
        // A blocker counts only if its object still exists, its type shares a bit with
        // blockerType, and it vetoes this very crossing from the edge's face to the next one.
        const bool blocked = std::any_of(service.navBlocker().begin(), service.navBlocker().end(),
                                         [&](const engine::Ref<NavBlocker>& blocker) {
                                             const NavBlocker* live = blocker.Get();
                                             return live != nullptr && (live->type & blockerType) != 0 &&
                                                    live->IsBlockingConnection(edge->navFace, next);
                                         });
        // The Contains test keeps the list free of duplicates and stops loops. A face refused here
        // is not remembered, so it can still be reached over another edge.
        if (blocked || !FitsMask(service.GetLink(edge, linked), permissions) || Contains(faces, next))
            continue;
        // Added before the recursion, so that deeper rings find it in the list and do not add it
        // again.
        faces.push_back(next);
        // The next ring takes the mask as its radius and the radius less one as its mask. Callers and
        // stored tunings (the totem's radius 1, the wolf's alertness) were set against exactly this
        // walk, so it is kept: with radius 1 the second ring runs under mask 0 and adds nothing.
        AppendConnectedFaces(service, next, permissions, radius - 1, faces, blockerType);
    }
}

// ---- Doors ------------------------------------------------------------------------------------------

bool NavGraphQueries::IsNavFaceOnDoor(const NavService& service, const NavFace* navFace) {
    return GetDoorFromNavFace(service, navFace) != nullptr;
}

Door* NavGraphQueries::GetDoorFromNavFace(const NavService& service, const NavFace* navFace) {
    // Without this a door that has no face would match a null argument.
    if (navFace == nullptr) return nullptr;
    for (const engine::Ref<Door>& door : service.allDoors())
        if (Door* live = door.Get(); live != nullptr && live->doorNavFace() == navFace) return live;
    return nullptr;
}

bool NavGraphQueries::IsNavFaceOnDoorOrNeighbour(const NavService& service, const NavFace* navFace) {
    if (navFace == nullptr) return false;
    for (const engine::Ref<Door>& door : service.allDoors()) {
        const Door* live = door.Get();
        const NavFace* doorFace = live != nullptr ? live->doorNavFace() : nullptr;
        if (doorFace == nullptr) continue;
        if (doorFace == navFace) return true;
        // Looks one link away from the door's face over all its linked edges, without asking for a
        // permission mask or blockers.
        for (int i = 0; i < doorFace->EdgeCount(); ++i)
            for (const NavEdge* linked : doorFace->Edge(i)->connectedEdges)
                if (linked->navFace == navFace) return true;
    }
    return false;
}

// ---- Characters -------------------------------------------------------------------------------------

bool NavGraphQueries::IsCharacterStandingStillOnNavFace(const BaseCharacterLocomotion* character,
                                                        const NavFace* navFace) {
    return character != nullptr && !character->isMoving() && character->currentFace() == navFace;
}

bool NavGraphQueries::IsCharacterOnOrMovingAroundNavFace(const BaseCharacterLocomotion* character,
                                                         const NavFace* navFace) {
    if (character == nullptr) return false;
    if (IsCharacterStandingStillOnNavFace(character, navFace)) return true;
    const LocoStep* step = character->currentStep();
    if (step == nullptr) return false;
    // A stair or ladder step belongs to its end face for its whole length, whatever the progress.
    // The test stands before the isMoving check, so it does not depend on that flag.
    if (step->StairTransition() || step->LadderTransition()) return step->end.face == navFace;
    if (!character->isMoving()) return false;
    // The step changes hands at its middle: at progress 0.3 the character counts for the start
    // face, at 0.7 for the end face, so the two halves never overlap.
    return (step->progress < 0.5f && step->start.face == navFace) ||
           (step->progress > 0.5f && step->end.face == navFace);
}

BaseCharacterLocomotion* NavGraphQueries::IsAnyCharacterOnOrMovingAroundNavFace(
    const NavService& service, const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter) {
    for (const engine::Ref<BaseCharacterLocomotion>& character : service.allCharacters()) {
        BaseCharacterLocomotion* live = character.Get();
        if (live != nullptr && live != excludeCharacter && IsCharacterOnOrMovingAroundNavFace(live, navFace))
            return live;
    }
    return nullptr;
}

BaseCharacterLocomotion* NavGraphQueries::IsAnyCharacterStandingStillOnNavFace(
    const NavService& service, const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter) {
    for (const engine::Ref<BaseCharacterLocomotion>& character : service.allCharacters()) {
        BaseCharacterLocomotion* live = character.Get();
        // A totem in door mode is passed over here and the search goes on to the next character.
        // The on-or-moving query above makes no such exception.
        if (live == nullptr || live == excludeCharacter || CanEnterDoortem(service, live)) continue;
        if (IsCharacterStandingStillOnNavFace(live, navFace)) return live;
    }
    return nullptr;
}

bool NavGraphQueries::CharacterOnOrMovingOntoNavFace(const NavService& service, const NavFace* face) {
    if (face == nullptr) return false;
    for (const engine::Ref<BaseCharacterLocomotion>& character : service.allCharacters()) {
        // A dynamic_cast of null gives null, so characters that are gone and other kinds of
        // locomotion drop out in the same test.
        const auto* walker = dynamic_cast<const SubtractedCharacterLocomotion*>(character.Get());
        if (walker == nullptr) continue;
        if (walker->currentFace() == face || walker->FutureStepOriginIsFace(face) ||
            walker->CurrentStepDestIsFace(face))
            return true;
    }
    return false;
}

bool NavGraphQueries::CanEnterDoortem(const NavService& service, const BaseCharacterLocomotion* character) {
    // This also turns away a null character, which makes the gameObject call below sound.
    if (dynamic_cast<const TotemCharacter*>(character) == nullptr) return false;
    for (const engine::Ref<Doortem>& doortem : service.doortems()) {
        const Doortem* live = doortem.Get();
        // The totem and its door share no direct reference here; they are matched by sitting on
        // the same game object.
        if (live != nullptr && live->gameObject() == character->gameObject() && live->inDoorMode) return true;
    }
    return false;
}

// ---- Occlusion --------------------------------------------------------------------------------------

bool NavGraphQueries::IsFaceOccluded(const NavFace& face, const NavFace& occluder) {
    // A smaller camera-space z is nearer the camera. A face in front of the occluder cannot be
    // hidden by it; equal depths go on to the tests below.
    if (face.cameraSpacePosition.z < occluder.cameraSpacePosition.z) return false;
    const Vector3 towardsZ(0.0f, 0.0f, 1.0f);
    // Opposed normals settle the answer at once, without looking at the screen distance. Only this
    // order counts: the face towards +z, the occluder towards -z.
    if (Vector3::Dot(face.worldNormal, towardsZ) > kOpposedNormalDot &&
        Vector3::Dot(occluder.worldNormal, towardsZ) < -kOpposedNormalDot)
        return true;
    // The sign of the dot does not matter, only how far it is from 0. Normals 60 degrees apart
    // give 0.5 and are refused, as are parallel ones.
    if (std::abs(Vector3::Dot(face.worldNormal, occluder.worldNormal)) > kPerpendicularNormalDot)
        return false;
    const float dx = face.cameraSpacePosition.x - occluder.cameraSpacePosition.x;
    const float dy = face.cameraSpacePosition.y - occluder.cameraSpacePosition.y;
    // Both sides are squared, which saves the root: offsets of 0.3 and 0.4 give 0.25 and overlap,
    // offsets of 0.5 and 0.5 give 0.5 and do not.
    return dx * dx + dy * dy < kOcclusionSqrDistance;
}
