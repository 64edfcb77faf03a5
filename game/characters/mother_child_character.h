#pragma once
// MotherChildCharacter: a locomotion kind meant to move a parent and its child together through
// scripted movements. It overrides none of the base's commands, so it behaves as the base locomotion;
// the crying presentation reads the parent's position through it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/character_stay_on_face_movement.h"
#include "game/characters/sequential_movement.h"
#include "game/world/nav/a_star_pathfinder.h"

class MotherChildCharacter : public BaseCharacterLocomotion {
  public:
    /// Seconds of one scripted move.
    float duration = 0.3f;
    bool isParent = false;
    std::int32_t moveCloserNavPermissions = 0;
    bool moveCloserToMother = false;

  private:
    SequentialMovement _movementSequence;
    std::unique_ptr<CharacterStayOnFaceMovement> _defaultMovement;
    engine::Quaternion _fromRotation = engine::Quaternion::identity;
    engine::Quaternion _toRotation = engine::Quaternion::identity;
    std::vector<AStarPathfinder::PathStep> _lastPath;
    engine::Ref<MotherChildCharacter> _childCharacter;
    engine::Ref<MotherChildCharacter> _parentCharacter;
};
