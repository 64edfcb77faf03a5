#pragma once
// MoverCharacterDetector: tells whether a character stands on one mover, checked once a frame in the
// late-frame pass after navigation has settled, by comparing the walkable faces of the chunks and face
// holders below the mover with the face each character stands on or is walking onto.
//
// The chunks, holders and characters are gathered once, the first time they are needed, and never
// again: a character that appears later is not seen. Entries that have since been destroyed are
// skipped.

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class BaseCharacterLocomotion;
class GeoChunk;
class NavFace;
class NavFaceHolder;

class MoverCharacterDetector {
  public:
    /// Root of the objects whose faces belong to the mover; unset: the mover's transform at the first
    /// check.
    engine::Ref<engine::Transform> hierarchyToSearch;

    /// Looks for characters on the faces below the root and keeps the answer.
    void CheckForCharacter(engine::Transform* transform);
    /// The chunks' faces first; the holders' only when no chunk face holds a character.
    bool CheckTransform();
    /// The answer of the last check.
    bool IsCharacterOnMover() const { return _characterOnMover; }
    /// The character stands on the face, or is walking onto it.
    static bool CheckFaceForCharacter(const BaseCharacterLocomotion& character, const NavFace* moverFace);

    bool CheckAllFacesInRegisteredGeo() const;
    bool CheckAllFacesInRegisteredHolders() const;
    /// Gathers whichever list has not been gathered yet.
    void FindObjects();

    static void RegisterType(engine::TypeBuilder<MoverCharacterDetector>& builder);

  private:
    friend struct MoverCharacterDetectorTestAccess;
    /// A character that counts (alive and retracting handles) is on the face.
    bool AnyCharacterOn(const NavFace* moverFace) const;

    bool _characterOnMover = false;
    std::vector<engine::Ref<GeoChunk>> _geoChunks;
    std::vector<engine::Ref<NavFaceHolder>> _navFaceHolders;
    std::vector<engine::Ref<BaseCharacterLocomotion>> _characters;
    bool _geoChunksGathered = false;
    bool _navFaceHoldersGathered = false;
    bool _charactersGathered = false;
};
