/*
 * Looks for a watched character on, or moving into, a face carried by the geometry under one
 * transform. The first check with a transform fills the three lists, and later checks walk them,
 * pairing every usable face with the characters until one matches. Faces are read afresh from
 * chunks and holders at each check, so a changed face is noticed, but objects added later are not.
 */
#include "game/logic/sensors/character_on_nav_sensor.h"

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/nav_face_holder.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

/// The components on the object and below it, inactive ones too: they are skipped while inactive, and
/// watched again once active.
template <class T>
void GatherUnder(const engine::Transform& root, std::vector<engine::Ref<T>>& into) {
    std::vector<T*> found;
    // The flag asks for inactive objects as well. The lists are filled only once, so one left out
    // here would stay unwatched after being activated.
    root.gameObject()->GetComponentsInChildren(found, true);
    into.assign(found.begin(), found.end());
}

}  // namespace

void CharacterOnNavSensor::Start() {
    if (!transformToSearch)
        D::Error("Logic", "CharacterOnNavSensor has no transformToSearch: it never holds", this);
}

bool CharacterOnNavSensor::AreConditionsMet() {
    return CheckTransform();
}

void CharacterOnNavSensor::FindObjects() {
    if (!_chunksFound) {
        // The flag is set whatever the search finds. Testing for an empty list alone would repeat
        // the search at every check when there is nothing to find.
        _chunksFound = true;
        if (_geoChunks.empty()) GatherUnder(*transformToSearch, _geoChunks);
    }
    if (!_holdersFound) {
        _holdersFound = true;
        if (_navFaceHolders.empty()) GatherUnder(*transformToSearch, _navFaceHolders);
    }
    if (!_charactersFound) {
        _charactersFound = true;
        if (_characters.empty()) {
            std::vector<BaseCharacterLocomotion*> found;
            // Characters come from a search by type and not from under the transform, as they need
            // not be its children.
            engine::FindObjectsOfType(found);
            _characters.assign(found.begin(), found.end());
        }
    }
}

bool CharacterOnNavSensor::CheckTransform() {
    if (!transformToSearch) return false;
    // Needs the transform checked just above, because gathering dereferences it.
    FindObjects();
    // Holders are looked at only when no chunk face matched.
    return CheckAllFacesInRegisteredGeo() || CheckAllFacesInRegisteredHolders();
}

bool CharacterOnNavSensor::CheckAllFacesInRegisteredGeo() {
    for (const engine::Ref<GeoChunk>& chunk : _geoChunks) {
        // Tested at each check and not when gathering, so a chunk switched off and on again is
        // followed.
        if (!chunk || !chunk->isActiveAndEnabled()) continue;
        for (const engine::Ref<GeoFaceNavPair>& pair : chunk->geoFaceNavPairs) {
            if (!pair) continue;
            const NavFace* face = pair->navFace.get();
            for (const engine::Ref<BaseCharacterLocomotion>& character : _characters)
                if (CheckFaceForCharacter(character.Get(), face)) return true;
        }
    }
    return false;
}

bool CharacterOnNavSensor::CheckAllFacesInRegisteredHolders() {
    for (const engine::Ref<NavFaceHolder>& holder : _navFaceHolders) {
        if (!holder || !holder->isActiveAndEnabled()) continue;
        const NavFace* face = holder->navFace();
        for (const engine::Ref<BaseCharacterLocomotion>& character : _characters)
            if (CheckFaceForCharacter(character.Get(), face)) return true;
    }
    return false;
}

bool CharacterOnNavSensor::CheckFaceForCharacter(const BaseCharacterLocomotion* character,
                                                 const NavFace* face) {
    // A character not yet placed has no face: none never matches it.
    if (character == nullptr || face == nullptr) return false;
    // During a step from face A to face B, with A still current, both A and B match. Once the
    // character stops, the step's end face no longer counts by itself.
    return face == character->currentFace() ||
           (face == character->currentStep()->end.face && character->isMoving());
}

void CharacterOnNavSensor::RegisterType(engine::TypeBuilder<CharacterOnNavSensor>& builder) {
    builder.Field("_geoChunks", &CharacterOnNavSensor::_geoChunks)
        .Field("_navFaceHolders", &CharacterOnNavSensor::_navFaceHolders)
        .Field("_characters", &CharacterOnNavSensor::_characters)
        .Field("transformToSearch", &CharacterOnNavSensor::transformToSearch);
}

}  // namespace GameLogic
