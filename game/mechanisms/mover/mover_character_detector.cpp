/*
 * Decides whether a mover is occupied by comparing navigation faces by address, with no distance
 * or collision test. CheckForCharacter settles the root, gathers the lists once and stores the
 * result that Mover::Locked later reads. Both scans, over chunks and over holders, pass each face
 * to AnyCharacterOn, which puts it to CheckFaceForCharacter for each character that counts.
 */
#include "game/mechanisms/mover/mover_character_detector.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/nav_face_holder.h"
#include "tavik-common/core/General/scene_search.h"

namespace {

/// Components of T below the root, inactive ones included, as references that outlive the call.
template <class T>
void GatherBelow(engine::Transform* root, std::vector<engine::Ref<T>>& out) {
    out.clear();
    if (!engine::IsAlive(root)) return;
    std::vector<T*> found;
    // Inactive components are taken too, because the list is built once. The scans test the active
    // state on each check, so a chunk enabled later still counts.
    root->gameObject()->GetComponentsInChildren(found, true);
    out.reserve(found.size());
    for (T* component : found) out.emplace_back(component);
}

}  // namespace

void MoverCharacterDetector::CheckForCharacter(engine::Transform* transform) {
    // Only a root never set is taken from the mover; a scene-set root that is gone finds nothing.
    if (!hierarchyToSearch.WasSet()) {
        // The root must be in place before FindObjects, which marks the lists as gathered even
        // when there is no root to search.
        hierarchyToSearch = engine::Ref<engine::Transform>(transform);
        FindObjects();
    }
    _characterOnMover = CheckTransform();
}

bool MoverCharacterDetector::CheckTransform() {
    // Does nothing after the first time; it is here so that a direct call also finds its lists
    // filled.
    FindObjects();
    return CheckAllFacesInRegisteredGeo() || CheckAllFacesInRegisteredHolders();
}

void MoverCharacterDetector::FindObjects() {
    if (!_geoChunksGathered) {
        GatherBelow(hierarchyToSearch.Get(), _geoChunks);
        // A flag and not a test for an empty list: a mover with no chunks would otherwise be
        // searched again on each check.
        _geoChunksGathered = true;
    }
    if (!_navFaceHoldersGathered) {
        GatherBelow(hierarchyToSearch.Get(), _navFaceHolders);
        _navFaceHoldersGathered = true;
    }
    if (!_charactersGathered) {
        std::vector<BaseCharacterLocomotion*> found;
        // Characters are sought in all loaded scenes, not below the root, since one can stand on a
        // mover without being its child.
        TavikCommon::FindAllInLoadedScenes(found);
        _characters.assign(found.begin(), found.end());
        _charactersGathered = true;
    }
}

bool MoverCharacterDetector::CheckAllFacesInRegisteredGeo() const {
    for (const engine::Ref<GeoChunk>& chunkRef : _geoChunks) {
        const GeoChunk* chunk = chunkRef.Get();
        if (chunk == nullptr || !chunk->isActiveAndEnabled()) continue;
        for (const engine::Ref<GeoFaceNavPair>& pairRef : chunk->geoFaceNavPairs) {
            const GeoFaceNavPair* pair = pairRef.Get();
            // The pair's face may be null; CheckFaceForCharacter answers false for that.
            if (pair != nullptr && AnyCharacterOn(pair->navFace.get())) return true;
        }
    }
    return false;
}

bool MoverCharacterDetector::CheckAllFacesInRegisteredHolders() const {
    for (const engine::Ref<NavFaceHolder>& holderRef : _navFaceHolders) {
        const NavFaceHolder* holder = holderRef.Get();
        if (holder != nullptr && holder->isActiveAndEnabled() && AnyCharacterOn(holder->navFace()))
            return true;
    }
    return false;
}

// A character whose shouldRetractHandles is false is passed over, even when it stands on the face.
bool MoverCharacterDetector::AnyCharacterOn(const NavFace* moverFace) const {
    for (const engine::Ref<BaseCharacterLocomotion>& characterRef : _characters) {
        const BaseCharacterLocomotion* character = characterRef.Get();
        if (character != nullptr && character->shouldRetractHandles() &&
            CheckFaceForCharacter(*character, moverFace))
            return true;
    }
    return false;
}

bool MoverCharacterDetector::CheckFaceForCharacter(const BaseCharacterLocomotion& character,
                                                   const NavFace* moverFace) {
    // A face not yet made must not match a character that stands on no face.
    if (moverFace == nullptr) return false;
    if (moverFace == character.currentFace()) return true;
    const LocoStep* step = character.currentStep();
    // The step's end counts only while the character is moving, so a step left over after it stops
    // is ignored. A character whose current face is A and who is walking to B matches both, so a
    // mover is already occupied while someone is stepping onto it.
    return character.isMoving() && step != nullptr && step->end.face == moverFace;
}

void MoverCharacterDetector::RegisterType(engine::TypeBuilder<MoverCharacterDetector>& builder) {
    builder.Field("hierarchyToSearch", &MoverCharacterDetector::hierarchyToSearch);
}
