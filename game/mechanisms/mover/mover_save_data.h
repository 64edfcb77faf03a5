#pragma once
// MoverSaveData: the saved record of one mover: its id and path, then its angle and displacement.

#include <string>
#include <utility>

#include "game/logic/save_data.h"

struct MoverSaveData : GameLogic::SaveData {
    MoverSaveData() = default;
    MoverSaveData(std::string id, std::string objectPath, float angle, float displacement)
        : GameLogic::SaveData(std::move(id), std::move(objectPath)),
          currentAngle(angle),
          currentDisplacement(displacement) {}

    float currentAngle = 0.0f;
    float currentDisplacement = 0.0f;
};
