/*
 * Ties the sensor to one walkable face at the start step and then compares characters with it, by
 * face or by distance. The ask and the trigger reaction share one per-character test, so the
 * characters stopped are those that match when the trigger fires. Both use the single assigned
 * character if there is one, and the list otherwise.
 */
#include "game/logic/sensors/character_on_face_sensor.h"

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_service.h"

namespace GameLogic {

void CharacterOnFaceSensor::Start() {
    if (!overrideNavFaceHolder) overrideNavFaceHolder = gameObject()->GetComponentInChildren<NavFaceHolder>();
    if (overrideNavFaceHolder) {
        // A holder decides the face even if it has none to give: the nearest-face search is not
        // tried then, and positions are compared.
        _face = overrideNavFaceHolder->navFace();
    } else if (const engine::Ref<NavService> service = NavService::Instance()) {
        _face = NavGraphQueries::GetNavClosestToWorldPoint(*service, transform()->position());
    }
    // A list filled beforehand is kept as it is, which lets a scene narrow down who is watched.
    if (_characters.empty()) {
        std::vector<BaseCharacterLocomotion*> found;
        engine::FindObjectsOfType(found);
        _characters.assign(found.begin(), found.end());
    }
}

bool CharacterOnFaceSensor::CharacterOnFace(const BaseCharacterLocomotion* character) const {
    if (character == nullptr) return false;
    if (_face == nullptr || checkWithPosition) {
        const engine::Vector3 offset = transform()->position() - character->transform()->position();
        // Both sides are squared distances, which saves a root. With the default 0.001, an offset
        // of 0.03 gives 0.0009 and matches, while 0.04 gives 0.0016 and does not.
        return offset.sqrMagnitude() <= tolerance;
    }
    // The face is known to be set here, so a character without a current face cannot match.
    return character->currentFace() == _face && !(requireCharacterNotMoving && character->isMoving());
}

bool CharacterOnFaceSensor::AreConditionsMet() {
    if (onlyForCharacter) return CharacterOnFace(onlyForCharacter.Get());
    for (const engine::Ref<BaseCharacterLocomotion>& character : _characters)
        if (CharacterOnFace(character.Get())) return true;
    return false;
}

void CharacterOnFaceSensor::TriggerOn() {
    if (!autoStopCharacter) return;
    if (onlyForCharacter) {
        if (CharacterOnFace(onlyForCharacter.Get())) onlyForCharacter->RemovePathStepsNotInProgress();
        return;
    }
    // Unlike the ask, this does not end at the first match, since several characters may be on the
    // face.
    for (const engine::Ref<BaseCharacterLocomotion>& character : _characters)
        if (CharacterOnFace(character.Get())) character->RemovePathStepsNotInProgress();
}

void CharacterOnFaceSensor::RegisterType(engine::TypeBuilder<CharacterOnFaceSensor>& builder) {
    builder.Field("overrideNavFaceHolder", &CharacterOnFaceSensor::overrideNavFaceHolder)
        .Field("onlyForCharacter", &CharacterOnFaceSensor::onlyForCharacter)
        .Field("_characters", &CharacterOnFaceSensor::_characters)
        .Field("autoStopCharacter", &CharacterOnFaceSensor::autoStopCharacter)
        .Field("checkWithPosition", &CharacterOnFaceSensor::checkWithPosition)
        .Field("tolerance", &CharacterOnFaceSensor::tolerance)
        .Field("requireCharacterNotMoving", &CharacterOnFaceSensor::requireCharacterNotMoving);
}

}  // namespace GameLogic
