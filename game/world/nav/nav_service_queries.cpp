/*
 * Thin forwarding layer: a call on the service becomes one call to a NavGraphQueries function of
 * the same name, with the arguments passed on untouched and the answer handed straight back.
 * Queries that need the graph receive the service itself as their first argument. The two
 * single-character tests and the occlusion test get only their own arguments, so their answers
 * cannot depend on which service was asked. Nothing is checked, cached or stored here, so a change
 * of behaviour belongs in NavGraphQueries.
 */
#include "game/world/nav/nav_service.h"

// The graph queries as operations of the service. The answers live in NavGraphQueries, which code
// that holds a service reference calls directly.

#include "game/world/nav/nav_graph_queries.h"

NavFace* NavService::GetNavClosestToWorldPoint(engine::Vector3 point) const {
    return NavGraphQueries::GetNavClosestToWorldPoint(*this, point);
}

NavFace* NavService::GetNavClosestToScreenPoint(engine::Vector3 screenPoint) const {
    return NavGraphQueries::GetNavClosestToScreenPoint(*this, screenPoint);
}

NavEdgeLink* NavService::GetLink(const NavFace* faceA, const NavFace* faceB) const {
    return NavGraphQueries::GetLink(*this, faceA, faceB);
}

// Both vectors go through by reference and are not cleared first, so whatever they hold on entry
// reaches the query.
void NavService::GetAllFacesConnectedTo(NavFace* startFace, std::int32_t permissions,
                                        std::vector<NavFace*>& faces,
                                        std::vector<NavFace*>& visitedFaces) const {
    NavGraphQueries::GetAllFacesConnectedTo(*this, startFace, permissions, faces, visitedFaces);
}

// The direction is handed on exactly as given; no normalising happens at this level.
NavFace* NavService::GetConnectedFaceInDirection(const NavFace* startFace, engine::Vector3 direction,
                                                 std::int32_t permissions) const {
    return NavGraphQueries::GetConnectedFaceInDirection(*this, startFace, direction, permissions);
}

std::vector<NavFace*> NavService::GetConnectedFacesInRadius(NavFace* startFace, std::int32_t radius,
                                                            std::int32_t permissions,
                                                            std::int32_t blockerType) const {
    return NavGraphQueries::GetConnectedFacesInRadius(*this, startFace, radius, permissions, blockerType);
}

bool NavService::IsNavFaceOnDoor(const NavFace* navFace) const {
    return NavGraphQueries::IsNavFaceOnDoor(*this, navFace);
}

Door* NavService::GetDoorFromNavFace(const NavFace* navFace) const {
    return NavGraphQueries::GetDoorFromNavFace(*this, navFace);
}

bool NavService::IsNavFaceOnDoorOrNeighbour(const NavFace* navFace) const {
    return NavGraphQueries::IsNavFaceOnDoorOrNeighbour(*this, navFace);
}

// Does not receive the service, unlike the IsAny form below, which needs it besides the face.
bool NavService::IsCharacterStandingStillOnNavFace(const BaseCharacterLocomotion* character,
                                                   const NavFace* navFace) {
    return NavGraphQueries::IsCharacterStandingStillOnNavFace(character, navFace);
}

bool NavService::IsCharacterOnOrMovingAroundNavFace(const BaseCharacterLocomotion* character,
                                                    const NavFace* navFace) {
    return NavGraphQueries::IsCharacterOnOrMovingAroundNavFace(character, navFace);
}

// Despite the Is in its name this returns a character pointer, not a bool. The excluded character
// is passed on as it comes, null included.
BaseCharacterLocomotion* NavService::IsAnyCharacterOnOrMovingAroundNavFace(
    const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter) const {
    return NavGraphQueries::IsAnyCharacterOnOrMovingAroundNavFace(*this, navFace, excludeCharacter);
}

BaseCharacterLocomotion* NavService::IsAnyCharacterStandingStillOnNavFace(
    const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter) const {
    return NavGraphQueries::IsAnyCharacterStandingStillOnNavFace(*this, navFace, excludeCharacter);
}

bool NavService::CanEnterDoortem(const BaseCharacterLocomotion* character) const {
    return NavGraphQueries::CanEnterDoortem(*this, character);
}

bool NavService::CharacterOnOrMovingOntoNavFace(const NavFace* face) const {
    return NavGraphQueries::CharacterOnOrMovingOntoNavFace(*this, face);
}

// Argument order matters: the face being tested comes first, the one that may cover it second.
bool NavService::IsFaceOccluded(const NavFace& face, const NavFace& occluder) {
    return NavGraphQueries::IsFaceOccluded(face, occluder);
}
