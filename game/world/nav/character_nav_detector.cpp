/*
 * Tells whether a character stands on one of a chosen set of faces by comparing its current face,
 * by pointer, with those of the listed chunks and holders. Both queries call FindObjects first,
 * which fills the cached lists, and they test each listed reference again because its object may
 * be gone by then. The query without an argument asks the other one for each character and stops
 * at the first hit.
 */
#include "game/world/nav/character_nav_detector.h"

#include "engine/core/game_object.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/nav_face_holder.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/General/scene_search.h"

namespace {

template <class T>
std::vector<engine::Ref<T>> ActiveBelow(const engine::Transform* root) {
    std::vector<engine::Ref<T>> found;
    if (root == nullptr) return found;
    for (T* component : root->gameObject()->GetComponentsInChildren<T>(false)) found.emplace_back(component);
    return found;
}

}  // namespace

void CharacterNavDetector::FindObjects() {
    const engine::Transform* root = transformToSearch.Get();
    // An empty list still counts as filled, so the error appears once, and setting
    // transformToSearch afterwards has no effect on lists already filled.
    if (root == nullptr && (!_geoChunks || !_navFaceHolders))
        D::Error(
            "Nav",
            "CharacterNavDetector " + gameObject()->name + " has no transformToSearch; it watches no faces",
            this);
    if (!_geoChunks) _geoChunks = ActiveBelow<GeoChunk>(root);
    if (!_navFaceHolders) _navFaceHolders = ActiveBelow<NavFaceHolder>(root);
    if (!_characters) {
        std::vector<BaseCharacterLocomotion*> all;
        TavikCommon::FindAllInLoadedScenes(all);
        _characters.emplace(all.begin(), all.end());
    }
}

bool CharacterNavDetector::IsCharacterOnNav(const BaseCharacterLocomotion* character) {
    FindObjects();
    // A character that is null, destroyed or on no face is answered with false before the lists
    // are searched.
    const NavFace* face = engine::IsAlive(character) ? character->currentFace() : nullptr;
    if (face == nullptr) return false;
    for (const engine::Ref<GeoChunk>& chunk : *_geoChunks) {
        if (!chunk) continue;
        for (const engine::Ref<GeoFaceNavPair>& pair : chunk->geoFaceNavPairs)
            if (pair && pair->navFace.get() == face) return true;
    }
    for (const engine::Ref<NavFaceHolder>& holder : *_navFaceHolders)
        if (holder && holder->navFace() == face) return true;
    return false;
}

bool CharacterNavDetector::IsCharacterOnNav() {
    FindObjects();
    for (const engine::Ref<BaseCharacterLocomotion>& character : *_characters)
        if (character && IsCharacterOnNav(character.Get())) return true;
    return false;
}
