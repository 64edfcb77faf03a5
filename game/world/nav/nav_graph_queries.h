#pragma once
// NavGraphQueries: the small questions the game asks of the navigation graph besides path finding —
// which face lies near a point, how faces are linked and what can be reached, who stands on or moves
// around a face, and which faces belong to doors. Every answer reads the graph as the last relinking
// left it and the service's caches of doors, characters, totem doors and blockers; objects added to
// the scene after the service's initialisation are not seen. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

class BaseCharacterLocomotion;
class Door;
class NavEdgeLink;
class NavFace;
class NavService;

class NavGraphQueries {
  public:
    // ---- Faces near points -------------------------------------------------------------------------

    /// The registered face nearest the point, disabled ones included; the first registered wins ties.
    static NavFace* GetNavClosestToWorldPoint(const NavService& service, engine::Vector3 point);
    /// The highest face whose up faces the camera and whose projection lies within one world unit's
    /// screen length of the point (pixels x and y); among faces at about the same height, the nearest
    /// on screen. None without the service's camera.
    static NavFace* GetNavClosestToScreenPoint(const NavService& service, engine::Vector3 screenPoint);

    // ---- Links and reach ---------------------------------------------------------------------------

    /// The link of the first edge pair, in the faces' edge order, that has one.
    static NavEdgeLink* GetLink(const NavService& service, const NavFace* faceA, const NavFace* faceB);
    /// Depth-first listing of every face reachable under the mask, the start first; blockers and enable
    /// flags are not consulted. The caller owns both lists.
    static void GetAllFacesConnectedTo(const NavService& service, NavFace* startFace,
                                       std::int32_t permissions, std::vector<NavFace*>& faces,
                                       std::vector<NavFace*>& visitedFaces);
    static void AppendFacesConnectedTo(const NavService& service, NavFace* face, std::int32_t permissions,
                                       std::vector<NavFace*>& faces, std::vector<NavFace*>& visitedFaces);
    /// The face beyond the edge lying in the (unit) direction, through that edge's first link when its
    /// type fits the mask.
    static NavFace* GetConnectedFaceInDirection(const NavService& service, const NavFace* startFace,
                                                engine::Vector3 direction, std::int32_t permissions);
    /// The faces around the start through each edge's first link, skipping links that a blocker sharing
    /// a bit with blockerType vetoes. Each further ring swaps the roles of radius and mask (see the .cpp).
    static std::vector<NavFace*> GetConnectedFacesInRadius(const NavService& service, NavFace* startFace,
                                                           std::int32_t radius, std::int32_t permissions,
                                                           std::int32_t blockerType);
    static void AppendConnectedFaces(const NavService& service, NavFace* startFace, std::int32_t radius,
                                     std::int32_t permissions, std::vector<NavFace*>& faces,
                                     std::int32_t blockerType);

    // ---- Doors -------------------------------------------------------------------------------------

    static bool IsNavFaceOnDoor(const NavService& service, const NavFace* navFace);
    /// The first cached door whose face it is; none otherwise.
    static Door* GetDoorFromNavFace(const NavService& service, const NavFace* navFace);
    /// A door's face, or a face linked to one of a door face's edges.
    static bool IsNavFaceOnDoorOrNeighbour(const NavService& service, const NavFace* navFace);

    // ---- Characters --------------------------------------------------------------------------------

    static bool IsCharacterStandingStillOnNavFace(const BaseCharacterLocomotion* character,
                                                  const NavFace* navFace);
    /// Standing on it; or stepping onto it by stairs or ladder; or mid-step on its half of the step
    /// (exactly halfway counts for neither face).
    static bool IsCharacterOnOrMovingAroundNavFace(const BaseCharacterLocomotion* character,
                                                   const NavFace* navFace);
    /// The first cached character other than the excluded one that is on or moving around the face.
    static BaseCharacterLocomotion* IsAnyCharacterOnOrMovingAroundNavFace(
        const NavService& service, const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter);
    /// The first cached character other than the excluded one, and not a totem in door mode, that stands
    /// still on the face.
    static BaseCharacterLocomotion* IsAnyCharacterStandingStillOnNavFace(
        const NavService& service, const NavFace* navFace, const BaseCharacterLocomotion* excludeCharacter);
    /// Some cached walking locomotion (the other kinds never count) stands on the face, or walks the
    /// path step that ends on it, or has the face as the origin of its next step (not the path's last).
    static bool CharacterOnOrMovingOntoNavFace(const NavService& service, const NavFace* face);
    /// A totem character whose object carries a cached totem door in door mode.
    static bool CanEnterDoortem(const NavService& service, const BaseCharacterLocomotion* character);

    // ---- Occlusion ---------------------------------------------------------------------------------

    /// The occluder, nearer the camera, hides the face: a floor under a ceiling facing it, or faces of
    /// near-perpendicular normals within 0.6 units of each other on screen.
    static bool IsFaceOccluded(const NavFace& face, const NavFace& occluder);
};
