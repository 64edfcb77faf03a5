#pragma once
// LinearWorldSpaceMovement: a timed move from one locator to another, turning from one rotation to
// another on the way. The locators are read at every update, so a target that moves is followed.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/characters/character_movement.h"

class Locator;

class LinearWorldSpaceMovement : public CharacterMovement {
  public:
    /// The locators must outlive the movement; a missing one reads as the world origin.
    LinearWorldSpaceMovement(const Locator* fromLocation, const Locator* toLocation,
                             engine::Quaternion originRotation, engine::Quaternion destinationRotation,
                             float duration, engine::Vector3 fromOffset, engine::Vector3 toOffset);

    void Start() override {}
    /// Interpolates while time / duration < 1; then ends exactly at the target with the destination
    /// rotation and returns the time beyond the duration (0 for a duration of 0 or less).
    float Update(float deltaTime) override;
    void Stop() override {}

  private:
    const Locator* _fromLocation;
    const Locator* _toLocation;
    engine::Vector3 _fromOffset;
    engine::Vector3 _toOffset;
    engine::Quaternion _originRotation;
    engine::Quaternion _destinationRotation;
    float _duration;
    float _time = 0.0f;
};
