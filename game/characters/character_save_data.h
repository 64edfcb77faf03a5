#pragma once
// CharacterSaveData: the saved record of one character: its id and path, then the centre of the face it
// stands on (or left, when it was moving) and its rotation. Both are stored rounded to 1/1000, so a
// record written twice from the same pose reads the same.

#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/logic/save_data.h"

struct CharacterSaveData : GameLogic::SaveData {
    CharacterSaveData() = default;
    CharacterSaveData(std::string id, std::string objectPath, engine::Vector3 currentFacePosition,
                      engine::Quaternion currentOrientation);

    engine::Vector3 currentFacePosition() const { return _currentFacePosition; }
    void SetCurrentFacePosition(engine::Vector3 value);
    engine::Quaternion currentOrientation() const { return _currentOrientation; }
    void SetCurrentOrientation(engine::Quaternion value);

    // Serialised under these names.
    engine::Vector3 _currentFacePosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion _currentOrientation = engine::Quaternion::identity;
};
