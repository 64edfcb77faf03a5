/*
 * Fills a character's saved pose, with the constructor and later updates sharing the same rounding
 * setters.
 */
#include "game/characters/character_save_data.h"

#include <utility>

#include "game/foundation/util/math_util.h"

CharacterSaveData::CharacterSaveData(std::string id, std::string objectPath,
                                     engine::Vector3 currentFacePosition,
                                     engine::Quaternion currentOrientation)
    : GameLogic::SaveData(std::move(id), std::move(objectPath)) {
    // Goes through the setters so a new record is rounded like an updated one; assigning the
    // public fields directly skips the rounding.
    SetCurrentFacePosition(currentFacePosition);
    SetCurrentOrientation(currentOrientation);
}

void CharacterSaveData::SetCurrentFacePosition(engine::Vector3 value) {
    _currentFacePosition = MathUtil::QuantizeVector3(value);
}

void CharacterSaveData::SetCurrentOrientation(engine::Quaternion value) {
    _currentOrientation = MathUtil::QuantizeQuaternion(value);
}
